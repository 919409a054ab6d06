#pragma once

#include "app/Screen.h"

namespace ombrix {

// What the four pages of the ordering guide share: a full-canvas picture that explains, the
// back, main menu and end buttons, the music "bgm2", and the page moves, which turn the
// busy cursor on before the click.
class GuidePage : public Screen {
    Q_OBJECT
public:
    // page: the page's picture under \parts\menu\; back: where its back button leads (None:
    // the screen that opened the guide).
    GuidePage(Shell& shell, ScreenId id, QString page, ScreenId back);

protected:
    void loadRoutine() override;
    // Pictures a page loads besides its strips and its page picture (a hover holder).
    virtual void loadHolders() {}

    // Leaves the page for another screen: disable, busy cursor, click, prepare, the next
    // screen, this page unloaded, default cursor.
    void goTo(ScreenId next, const std::function<bool()>& prepare = {});

    static constexpr Acts Press = Acts::OnPress;
    static constexpr Acts Click = Acts::OnClick;

private:
    QString page_;
};

} // namespace ombrix
