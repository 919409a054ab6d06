#include "screens/quiz/Quiz0.h"

#include "app/Shell.h"
#include "app/SoundCue.h"
#include "platform/Clock.h"
#include "platform/MediaPlayer.h"
#include "screens/quiz/QuizTables.h"

namespace ombrix {

Quiz0::Quiz0(Shell& shell)
    : Screen(shell, ScreenId::Quiz0), timer1_(shell.clock().createTimer(this))
{
    connect(timer1_, &Timer::timeout, this, &Quiz0::watchNarration);
    // Back and main menu both return to the main menu.
    declareStandardBar(
        {.end = true, .menu = true, .back = [this] { leaveTo(ScreenId::Menu); }, .guide = false});
}

void Quiz0::loadRoutine()
{
    // The watch runs from the moment the screen exists.
    timer1_->start(WatchMs);
    FitToScreen();
    shell().setBusy(true);
    loadBackground(QStringLiteral("quiz_bs.bmp"));
    loadStrips();
    showScreen();
    shell().setBusy(false);
    AppState& st = shell().state;
    SoundCue(shell(), 2);
    st.NarrationName = QStringLiteral("file05b");
    st.MusicName = QString();
    SoundCue(shell(), 3);
    // A fresh quiz: nothing answered yet.
    st.QuestionIndex = 0;
    st.QuizScore = 0;
    for (int q = 0; q < QuizQuestionCount; ++q)
        st.QuizAnswers[static_cast<size_t>(q)] = -1;
    setScreenEnabled(true);
}

void Quiz0::watchNarration()
{
    // Waits while the narration plays. A narration that could not be opened never plays
    // and never ends: the opening does not wait for it then.
    NA* na = shell().soundWindow();
    MediaPlayer* mm2 = na ? na->MM2() : nullptr;
    if (mm2 && mm2->isOpen() && mm2->mode() != MediaPlayer::ModeStopped)
        return;
    const bool moved = leave({.next = {ScreenId::Quiz1},
                              .prepare =
                                  [mm2] {
                                      if (mm2) {
                                          mm2->command(MediaCommand::Stop);
                                          mm2->command(MediaCommand::Close);
                                      }
                                      return true;
                                  },
                              .busy = Busy::None,
                              .disable = false,
                              .click = false});
    // The questions cannot be shown: the opening stays, its buttons still lead away.
    if (!moved)
        timer1_->stop();
}

} // namespace ombrix
