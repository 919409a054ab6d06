/*
 * Translates between screen ids and their names by scanning one table in both directions, so a
 * name written out with ScreenName reads back through ScreenFromName as the same id.
 */
#include "app/ScreenId.h"

#include <array>
#include <utility>

namespace ombrix {

namespace {

// The array length is fixed at 29, one row per enum value: a new id needs its row and a higher
// count, since a 30th row alone does not compile.
constexpr std::array<std::pair<ScreenId, const char*>, 29> Names{{
    {ScreenId::None, ""},
    {ScreenId::StartMenu, "StartMenu"},
    {ScreenId::Menu, "Menu"},
    {ScreenId::Junle1, "Junle1"},
    {ScreenId::list1, "list1"},
    {ScreenId::Key1, "Key1"},
    {ScreenId::list2, "list2"},
    {ScreenId::DEMO, "DEMO"},
    {ScreenId::User, "User"},
    {ScreenId::User1, "User1"},
    {ScreenId::Quiz0, "Quiz0"},
    {ScreenId::Quiz1, "Quiz1"},
    {ScreenId::Quiz2, "Quiz2"},
    {ScreenId::Quiz3, "Quiz3"},
    {ScreenId::View1, "View1"},
    {ScreenId::AVI, "AVI"},
    {ScreenId::JO, "JO"},
    {ScreenId::Dummy, "Dummy"},
    {ScreenId::Demosetu, "Demosetu"},
    {ScreenId::HANBAI, "HANBAI"},
    {ScreenId::HANBAI2, "HANBAI2"},
    {ScreenId::HANBAI3, "HANBAI3"},
    {ScreenId::HANBAI4, "HANBAI4"},
    {ScreenId::HANBAI5, "HANBAI5"},
    {ScreenId::HANBAI6P, "HANBAI6P"},
    {ScreenId::HANBAI6F, "HANBAI6F"},
    {ScreenId::HANBAI6T, "HANBAI6T"},
    {ScreenId::PrnForm, "PrnForm"},
    {ScreenId::ENDing, "ENDing"},
}};

} // namespace

QString ScreenName(ScreenId id)
{
    for (const auto& [k, n] : Names)
        if (k == id)
            return QString::fromLatin1(n);
    return QString();
}

ScreenId ScreenFromName(const QString& name)
{
    if (name.isEmpty())
        return ScreenId::None;
    // The comparison is case-sensitive: "list1" is found, while "List1" runs through all rows and
    // ends as None.
    for (const auto& [k, n] : Names)
        if (name == QLatin1String(n))
            return k;
    return ScreenId::None;
}

} // namespace ombrix
