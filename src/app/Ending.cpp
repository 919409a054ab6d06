#include "app/Ending.h"

#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "platform/Clock.h"

namespace ombrix {

ENDing::ENDing(Shell& shell)
    : Screen(shell, ScreenId::ENDing, -3), timer1_(shell.clock().createTimer(this))
{
    // Not on the task bar (off any display there is none, and no stacking to do).
    if (onRealDisplay())
        setWindowFlag(Qt::Tool);
    setInitiallyEnabled(true);
    timer1_->setSingleShot(true);
    connect(timer1_, &Timer::timeout, this, [this] {
        Shell& s = this->shell();
        // At an exhibition the end is the start of the next visit.
        if (s.options().kiosk) {
            s.startOver(QStringLiteral("end"));
            return;
        }
        s.screens().unload(this);
        s.unloadSoundWindow();
        s.screens().unloadAll();
        s.exitProgram(0);
    });
}

void ENDing::loadRoutine()
{
    timer1_->start(ShowMs);
    try {
        FitToScreen();
        loadBackground(QStringLiteral("end.bmp"));
    } catch (const LoadFailure&) {
        // The program ends all the same; without its picture the screen is simply black.
        basePicture()->setBackColor(Qt::black);
    }
    showScreen();
    shell().setBusy(false);
}

bool CheckExitKey(Screen& screen, int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key != Qt::Key_F4 || held != Qt::AltModifier)
        return false;
    Shell& shell = screen.shell();
    // In kiosk mode neither the key nor the window system's close request ends anything.
    if (shell.options().kiosk)
        return true;
    if (NA* na = shell.soundWindow())
        na->stopAll();
    shell.screens().load(ScreenId::ENDing);
    shell.unloadSoundWindow();
    shell.screens().unload(&screen);
    return true;
}

} // namespace ombrix
