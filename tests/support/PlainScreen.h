#pragma once
// A screen that only shows itself and takes input: it stands in for a screen built elsewhere
// (a backdrop, an intro, a media screen) where a test needs one to hand over to.

#include "app/Screen.h"

namespace ombrix::test {

class Plain : public Screen {
public:
    Plain(Shell& s, ScreenId id) : Screen(s, id) {}

protected:
    void loadRoutine() override
    {
        showScreen();
        setScreenEnabled(true);
    }
};

} // namespace ombrix::test
