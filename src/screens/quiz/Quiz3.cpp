/*
 * Builds the commentary screen and, each time it loads, picks its picture and narration by the
 * score kept in the shared state. The picture area and the bar's back button share one way back.
 */
#include "screens/quiz/Quiz3.h"

#include "app/Shell.h"
#include "app/SoundCue.h"
#include "screens/quiz/QuizTables.h"

namespace ombrix {

Quiz3::Quiz3(Shell& shell) : Screen(shell, ScreenId::Quiz3)
{
    Image2 = declare(
        ImageRow("Image2", {450, 255, 148, 160}, {}, Acts::OnClick, [this] { backToResult(); }));
    declareStandardBar({.end = true,
                        .menu = true,
                        .back = [this] { backToResult(); },
                        .guide = false,
                        .onMenu = [this] { leaveToMenuClosingQuiz(); }});
    speak({{Image2, QStringLiteral("結果にもどる")}});
}

void Quiz3::loadRoutine()
{
    AppState& st = shell().state;
    FitToScreen();
    loadStrips();
    SoundCue(shell(), 2);
    // The table runs from score 0 to 5 while the picture names count down: score 5 shows
    // quiz_a1.bmp with file22, score 0 quiz_a6.bmp with file17.
    const QuizResult& result = QuizResultFor(st.QuizScore);
    loadBackground(QLatin1String(result.commentary));
    st.NarrationName = QLatin1String(result.commentaryNarration);
    st.MusicName = QString();
    SoundCue(shell(), 3);
    setScreenEnabled(true);
}

void Quiz3::backToResult()
{
    // The result was left hidden and comes back as it was: not loaded again, no narration.
    returnToCaller(
        {.caller = ScreenId::Quiz2, .click = true, .busy = Busy::BeforeClick, .speak = false});
}

} // namespace ombrix
