#include "order/GuidePage.h"

#include "app/Shell.h"

namespace ombrix {

namespace {
const QString Music = QStringLiteral("bgm2");
} // namespace

GuidePage::GuidePage(Shell& shell, ScreenId id, QString page, ScreenId back)
    : Screen(shell, id), page_(std::move(page))
{
    // The guide's pages turn the busy cursor on before the click, also on the way to the menu.
    // The first page goes back to whichever screen opened the guide (back is None there).
    declareStandardBar({.end = true,
                        .menu = true,
                        .back =
                            [this, back] {
                                goTo(back == ScreenId::None ? this->shell().state.OrderReturnScreen
                                                            : back);
                            },
                        .guide = false,
                        .menuBusy = Busy::BeforeClick});
}

void GuidePage::goTo(ScreenId next, const std::function<bool()>& prepare)
{
    leave({.next = {next}, .prepare = prepare, .busy = Busy::BeforeClick});
}

void GuidePage::loadRoutine()
{
    FitToScreen();
    loadStrips();
    loadHolders();
    loadBackground(page_);
    showAndSpeak(Music, Music);
}

} // namespace ombrix
