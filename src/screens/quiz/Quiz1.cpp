/*
 * Asks the quiz questions on a single screen, with QuestionIndex in the shared state as the
 * position. A click goes to answer(), which stores it through record() and then either puts up the
 * next question or leaves for Quiz2. Quiz0 resets the index and the answers beforehand, and Quiz2
 * counts the stored values. record() also advances the index, so code after it already deals with
 * the next question.
 */
#include "screens/quiz/Quiz1.h"

#include "app/Shell.h"
#include "app/SoundCue.h"
#include "screens/quiz/QuizTables.h"

namespace ombrix {

namespace {
bool IsQuestion(int index)
{
    return index >= 0 && index < QuizQuestionCount;
}
} // namespace

Quiz1::Quiz1(Shell& shell) : Screen(shell, ScreenId::Quiz1)
{
    declareStrip(2, strips::quiz_p2);

    const auto pick = [this](int j) { return [this, j] { answer(j); }; };
    constexpr Acts Click = Acts::OnClick;
    Image2[0] =
        declare(ImageRow({"Image2", 0}, {30, 306, 148, 103}, Hover::Cell(2, 0), Click, pick(0)));
    Image2[1] =
        declare(ImageRow({"Image2", 1}, {463, 306, 148, 103}, Hover::Cell(2, 1), Click, pick(1)));
    Picture1 = declare(PictureRow("Picture1", {369, 423, 109, 55}));
    declareStandardBar({.end = true, .menu = true, .back = {}, .guide = false});
    speak({{Image2[0], QStringLiteral("左の答え")}, {Image2[1], QStringLiteral("右の答え")}});
}

void Quiz1::loadRoutine()
{
    FitToScreen();
    loadStrips();
    loadPictureInto(Picture1, QStringLiteral("mekakusi.bmp"));
    shell().setBusy(true);
    // With an index outside the table no question is loaded, but the screen is still enabled and
    // shown below.
    if (IsQuestion(shell().state.QuestionIndex)) {
        loadBackground(QLatin1String(QuizQuestions[shell().state.QuestionIndex].picture));
        showScreen();
        showQuestion();
    }
    shell().setBusy(false);
    setScreenEnabled(true);
    showScreen();
}

// Reads the table without a check, so callers make sure that QuestionIndex is valid first.
void Quiz1::showQuestion()
{
    AppState& st = shell().state;
    SoundCue(shell(), 2);
    st.NarrationName = QLatin1String(QuizQuestions[st.QuestionIndex].narration);
    st.MusicName = QString(); // no music follows a question
    SoundCue(shell(), 3);
}

void Quiz1::record(int j)
{
    AppState& st = shell().state;
    // Left is stored as 1 and right as 0, and Quiz2 counts the ones. Quiz0 fills in -1 for
    // unanswered.
    if (st.QuestionIndex >= 0 && st.QuestionIndex < static_cast<int>(st.QuizAnswers.size()))
        st.QuizAnswers[static_cast<size_t>(st.QuestionIndex)] = j == 0 ? 1 : 0;
    st.QuestionIndex = static_cast<qint16>(st.QuestionIndex + 1);
}

void Quiz1::answer(int j)
{
    // A click that arrives while the screen is already leaving must not record a second answer.
    if (isLeaving())
        return;
    AppState& st = shell().state;
    // With five questions, indexes 0 to 3 continue here and 4 goes on to the result.
    if (st.QuestionIndex >= 0 && st.QuestionIndex + 1 < QuizQuestionCount) {
        // The next question on the same screen.
        setScreenEnabled(false);
        SoundCue(shell(), 1);
        IconReset();
        record(j);
        shell().setBusy(true);
        try {
            loadBackground(QLatin1String(QuizQuestions[st.QuestionIndex].picture));
        } catch (const LoadFailure& f) {
            // Said as a screen says a missing picture; the question is still asked.
            loadFailed(f);
        }
        showQuestion();
        setScreenEnabled(true);
        shell().setBusy(false);
        return;
    }
    // The last answer opens the result. Should it not open, the question stays unanswered.
    const qint16 asked = st.QuestionIndex;
    // Copied before leaving, because the prepare step changes all three values and a failed leave
    // has to put them back.
    const std::array<qint16, 6> answers = st.QuizAnswers;
    const qint16 cameBack = st.CameBack;
    const bool left = leaveTo(ScreenId::Quiz2, [this, j, &st] {
        IconReset();
        record(j);
        // Quiz2 plays its narration only when this is 0.
        st.CameBack = 0;
        return true;
    });
    if (!left) {
        st.QuestionIndex = asked;
        st.QuizAnswers = answers;
        st.CameBack = cameBack;
    }
}

} // namespace ombrix
