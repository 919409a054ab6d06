#include "screens/quiz/Quiz2.h"

#include "app/Shell.h"
#include "app/SoundCue.h"
#include "catalog/Selection.h"
#include "screens/quiz/QuizTables.h"

namespace ombrix {

Quiz2::Quiz2(Shell& shell) : Screen(shell, ScreenId::Quiz2)
{
    // The title strip's picture and rows depend on the result; it always has one column.
    declareStrip(2, QString(), 1, 1);

    const auto line = [this](int i) { return [this, i] { openTitle(i); }; };
    const auto cell = [](int n) { return Hover::Cell(2, n); };
    constexpr Acts Click = Acts::OnClick;
    Image2 =
        declare(ImageRow("Image2", {30, 306, 148, 103}, Hover::Holder(QStringLiteral("Image5")),
                         Click, [this] { commentary(); }));
    Image5 = declare(ImageRow("Image5", {30, 500, 148, 103}).hidden());
    Image6[0] = declare(ImageRow({"Image6", 0}, {342, 306, 268, 34}, cell(0), Click, line(0)));
    Image6[1] = declare(ImageRow({"Image6", 1}, {342, 339, 268, 40}, cell(1), Click, line(1)));
    Image6[2] = declare(ImageRow({"Image6", 2}, {342, 375, 268, 34}, cell(2), Click, line(2)));
    declareLineButtons(Image6);
    declareStandardBar({.end = true, .menu = true, .back = [this] { back(); }, .guide = false});
    // This screen's end button is a little smaller than the usual one.
    bar().end.control().setDesignRect({552, 424, 58, 49});
    placeControl(bar().end.control());
}

qint16 Quiz2::ScoreOf(const std::array<qint16, 6>& answers)
{
    qint16 score = 0;
    for (int q = 0; q < QuizQuestionCount; ++q)
        if (answers[static_cast<size_t>(q)] == 1)
            ++score;
    return score;
}

void Quiz2::loadRoutine()
{
    AppState& st = shell().state;
    FitToScreen();
    st.QuizScore = ScoreOf(st.QuizAnswers);
    loadStrips();
    loadPictureInto(Image5, QStringLiteral("kyokun.bmp"));
    SoundCue(shell(), 2);
    SelectTitles(3, st.QuizScore, st.BrowseTable, st.BrowseCount, st.SelectionList,
                 st.SelectionCount);
    const QuizResult& result = QuizResultFor(st.QuizScore);
    loadBackground(QLatin1String(result.picture));
    loadStripPicture(2, QLatin1String(result.strip));
    strip(2).setRows(result.stripRows);
    st.NarrationName = QLatin1String(result.narration);
    st.MusicName = QString();
    for (int k = 0; k < int(Image6.size()); ++k)
        speak({{Image6[size_t(k)], selectionTitle(k)}});
    speak({{Image2, QStringLiteral("クイズの解説")}});
    setScreenEnabled(true);
    // Back from a title's page the result shows again silently.
    if (st.CameBack == 0)
        SoundCue(shell(), 3);
}

void Quiz2::mouseOverControl(Control& c)
{
    for (size_t i = 0; i < Image6.size(); ++i) {
        if (&c == &Image6[i].control()) {
            overLine(static_cast<int>(i));
            return;
        }
    }
    Screen::mouseOverControl(c);
}

void Quiz2::overLine(int i)
{
    // Every other picture goes dark, also over a line that holds no title. A line lights
    // only when it holds a title and the strip has a picture for it.
    IconReset();
    if (i < shell().state.SelectionCount && i < strip(2).cellCount())
        showCell(Image6[static_cast<size_t>(i)].widget(), 2, i);
}

void Quiz2::openTitle(int i)
{
    if (i >= shell().state.SelectionCount)
        return;
    leaveTo(ScreenId::View1, [this, i] {
        AppState& st = shell().state;
        st.CurrentTitle = static_cast<qint16>(i);
        st.ReturnScreen = ScreenId::Quiz2;
        return true;
    });
}

void Quiz2::commentary()
{
    // This screen waits hidden and disabled under the commentary, which brings it back.
    if (leave({.next = {ScreenId::Quiz3}, .then = Then::KeepLoaded, .busy = Busy::BeforeClick}))
        Image2->clearPicture();
}

void Quiz2::back()
{
    // The quiz starts over from its opening, which clears the answers.
    leave({.next = {ScreenId::Quiz0}, .busy = Busy::BeforeClick});
}

} // namespace ombrix
