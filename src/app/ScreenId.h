#pragma once

#include <QString>

namespace ombrix {

// One value per screen class. None: no screen recorded.
enum class ScreenId {
    None,
    StartMenu,
    Menu,
    Junle1,
    list1,
    Key1,
    list2,
    DEMO,
    User,
    User1,
    Quiz0,
    Quiz1,
    Quiz2,
    Quiz3,
    View1,
    AVI,
    JO,
    Dummy,
    Demosetu,
    HANBAI,
    HANBAI2,
    HANBAI3,
    HANBAI4,
    HANBAI5,
    HANBAI6P,
    HANBAI6F,
    HANBAI6T,
    PrnForm,
    ENDing,
};

// The screen's own name ("Menu", "list1"); "" for None.
QString ScreenName(ScreenId id);
// The screen of that name (exact spelling), None when there is none.
ScreenId ScreenFromName(const QString& name);

} // namespace ombrix
