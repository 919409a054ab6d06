#include "order/GuidePage.h"

#include "app/Shell.h"

namespace ombrix {

namespace {
const QString Music = QStringLiteral("bgm2");
} // namespace

GuidePage::GuidePage(Shell& shell, ScreenId id, QString page, ScreenId back)
    : Screen(shell, id), page_(std::move(page))
{
    declareStandardBar(
        {.end = true, .menu = true, .back = [this, back] { goTo(back); }, .guide = false});
    // The guide's pages turn the busy cursor on before the click, also on the way to the menu.
    bar().menu.control().setHandler([this](const MouseAct&) { goTo(ScreenId::Menu); });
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
