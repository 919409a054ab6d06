// The quiz on a test disc, driven by mouse events in virtual time: the opening that moves on
// by itself, the five questions, the result with its title lines, the commentary over the
// hidden result, and every way out.
#include "QuizDisc.h"

#include "app/DiscData.h"
#include "screens/quiz/Quiz0.h"
#include "screens/quiz/Quiz2.h"

#include <gtest/gtest.h>

namespace ombrix::test {
namespace {

// Runs the quiz on a test disc written anew for each test, with clicks and a virtual clock in
// place of a user and real time. startQuiz lets the opening hand over to the first question, and
// answer goes on from there to the result, from which tests branch to the commentary, a title page
// or a way out. What happened is read back from the application state, the names of the shown
// pictures and the harness log. State and log last for a whole test, so tests that loop over cases
// clear the log and unload the screens between rounds.
class QuizScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The files have to be on the disc before LoadIndex below reads index_q.txt from it.
        WriteQuizDisc(disc);
        h = std::make_unique<Harness>(disc);
        h->shell->loadSoundWindow();
        // A failed assertion in SetUp keeps the test body from running, so no test works on an
        // empty title table.
        ASSERT_TRUE(LoadIndex(*h->shell, QStringLiteral("index_q.txt")));
    }
    AppState& st() { return h->shell->state; }
    Window* top() { return h->shell->screens().topVisible(); }
    Window* find(ScreenId id) { return h->shell->screens().find(id); }
    // An index of -1 is for a control that is not part of an array. A control that is not there
    // fails the test by its name and gives null, but does not end the test here.
    QWidget* widget(Window* w, const QString& name, int index = -1)
    {
        Control* c = w->control(name, index);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c ? c->widget() : nullptr;
    }
    // Objects given to deleteLater wait for the event loop; this deletes them at once. A pointer
    // to a screen that has just been closed may dangle afterwards, so look the screen up again.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void click(Window* w, const QString& name, int index = -1)
    {
        Click(widget(w, name, index));
        settle();
    }
    QStringList media() const { return h->log.lines(QStringLiteral("media")); }
    // The narrations and music MM2 played, in order.
    QStringList plays() const { return media().filter(QStringLiteral("MM2 play")); }
    // Counts whole lines that are equal to the text, while plays() above keeps lines that merely
    // contain its text.
    int count(const QString& line) const { return static_cast<int>(media().count(line)); }
    // Gives the virtual time of the first matching load in the log, or no value if the screen was
    // not loaded since the log was last cleared.
    std::optional<qint64> loadedAt(const char* screen) const
    {
        return h->log.timeOf(QStringLiteral("screen"), QStringLiteral("name"),
                             QLatin1String(screen), QStringLiteral("op"), QStringLiteral("load"));
    }

    // The opening, up to the first question.
    Window* startQuiz()
    {
        Window* opening = h->shell->screens().load(ScreenId::Quiz0);
        EXPECT_NE(opening, nullptr);
        // The watch ticks every 500 ms. The ticks at 500 and 1000 fall inside the 1200 ms
        // narration, so the one at 1500 is the first that can move on.
        h->clock.advance(1500);
        settle();
        Window* q = find(ScreenId::Quiz1);
        EXPECT_NE(q, nullptr);
        return q;
    }
    // Answers the five questions ("L" left, "R" right): the result screen.
    Window* answer(const char* pattern)
    {
        Window* q = startQuiz();
        // One window serves all five questions, so q stays good until the fifth click closes it.
        // The pattern therefore needs exactly five letters: with fewer, the result is not loaded
        // yet and null is returned.
        for (const char* a = pattern; q && *a; ++a)
            click(q, QStringLiteral("Image2"), *a == 'L' ? 0 : 1);
        return find(ScreenId::Quiz2);
    }

    // Declared before the harness so that it is destroyed after it: the disc outlives the shell
    // that reads from it.
    TestDisc disc;
    std::unique_ptr<Harness> h;
};

TEST_F(QuizScreens, OpeningClearsTheAnswersAndMovesOnAtTheFirstTickAfterItsNarration)
{
    // The quiz has five questions but the array six entries. The 7 in the last one shows that the
    // opening resets the first five to -1 and leaves the sixth alone.
    st().QuizAnswers = {1, 1, 0, 1, 1, 7};
    st().QuestionIndex = 3;
    st().QuizScore = 4;
    st().MusicName = QStringLiteral("bgm1");
    Window* opening = h->shell->screens().load(ScreenId::Quiz0);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(PictureOf(opening, QStringLiteral("BasePicture")), "parts/menu/quiz_bs.bmp");
    EXPECT_TRUE(opening->isEnabled());
    EXPECT_EQ(st().QuizAnswers, (std::array<qint16, 6>{-1, -1, -1, -1, -1, 7}));
    EXPECT_EQ(st().QuestionIndex, 0);
    EXPECT_EQ(st().QuizScore, 0);
    EXPECT_EQ(st().MusicName, "");
    EXPECT_EQ(plays(), QStringList{"MM2 play parts/WAV/file05b.wav"});
    // Loading puts up the busy cursor and takes it down again, once each.
    EXPECT_EQ(h->log.lines(QStringLiteral("cursor")), (QStringList{"busy", "default"}));

    // The narration ends at 1200 ms; the watch sees it at its tick of 1500 ms.
    h->log.clear();
    // Stopping at 1499 and then adding 1 ms pins the change to the tick itself: the narration has
    // been over for 299 ms, yet the opening still stands.
    h->clock.advance(1499);
    EXPECT_EQ(top(), opening);
    h->clock.advance(1);
    settle();
    EXPECT_EQ(loadedAt("Quiz1"), 1500);
    EXPECT_EQ(find(ScreenId::Quiz0), nullptr);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->id(), ScreenId::Quiz1);
    // The player is stopped and closed first; no click on this way.
    const QStringList m = media();
    ASSERT_GE(m.size(), 3);
    // The end is logged when the narration runs out, stop and close when the watch moves on. Just
    // the first three lines are compared, because the narration of the first question follows
    // them.
    EXPECT_EQ(m.mid(0, 3),
              (QStringList{"MM2 end parts/WAV/file05b.wav", "MM2 stop parts/WAV/file05b.wav",
                           "MM2 close parts/WAV/file05b.wav"}));
    // Button clicks sound through MM1, so silence there shows that the screen moved on without
    // one.
    EXPECT_TRUE(m.filter(QStringLiteral("MM1")).isEmpty());
}

TEST_F(QuizScreens, OpeningWithoutItsNarrationDoesNotWaitForIt)
{
    // The file goes after the set-up but before the opening is loaded, so that opening the
    // narration fails. With nothing playing, the first tick at 500 ms already moves on.
    disc.remove(QStringLiteral("parts/WAV/file05b.wav"));
    Window* opening = h->shell->screens().load(ScreenId::Quiz0);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(count("MM2 fail parts/WAV/file05b.wav"), 1);
    h->clock.advance(499);
    EXPECT_EQ(top(), opening);
    h->clock.advance(1);
    settle();
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->id(), ScreenId::Quiz1);
    EXPECT_EQ(loadedAt("Quiz1"), 500);
}

TEST_F(QuizScreens, OpeningStaysUsableWhenTheQuestionsCannotBeShown)
{
    disc.remove(QStringLiteral("parts/menu/quiz_q1.bmp"));
    Window* opening = h->shell->screens().load(ScreenId::Quiz0);
    ASSERT_NE(opening, nullptr);
    // From 1500 to 5000 ms there are eight ticks that could try to move on. A watch still running
    // after the first failure would show the message up to eight times.
    h->clock.advance(5000);
    settle();
    // Said once, not at every tick.
    ASSERT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_EQ(h->dialogs.shown[0].text, "セットアップしてからやりなおしてください！");
    EXPECT_EQ(top(), opening);
    EXPECT_TRUE(opening->isEnabled());
    // The failed advance must leave the buttons working, or the user could not get away from the
    // opening.
    click(opening, QStringLiteral("Image3"));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->id(), ScreenId::Menu);
}

TEST_F(QuizScreens, OpeningButtonsLeaveWhileItSpeaksAndCancelTheAdvance)
{
    struct Case {
        const char* button;
        ScreenId to;
    };
    for (const Case& c : {Case{"Image3", ScreenId::Menu}, Case{"Image4", ScreenId::Menu},
                          Case{"Image1", ScreenId::ENDing}}) {
        SCOPED_TRACE(c.button);
        // Clearing here makes the click count and the search for a Quiz1 load below cover this
        // round alone.
        h->log.clear();
        Window* opening = h->shell->screens().load(ScreenId::Quiz0);
        ASSERT_NE(opening, nullptr);
        h->clock.advance(700); // the narration still plays
        click(opening, QLatin1String(c.button));
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->id(), c.to);
        EXPECT_EQ(find(ScreenId::Quiz0), nullptr);
        EXPECT_EQ(count("MM1 play parts/WAV/pi.wav"), 1);
        // This takes the round to 2700 ms, well past the tick at 1500 that would have loaded the
        // questions. A watch that outlived its screen would show up here.
        h->clock.advance(2000);
        settle();
        EXPECT_FALSE(loadedAt("Quiz1").has_value());
        // Takes away the screen the button led to, so that the next round starts with nothing
        // loaded.
        h->shell->screens().unloadAll();
        settle();
    }
}

TEST_F(QuizScreens, QuestionsFollowOneAnotherOnTheSameScreenWithoutMusic)
{
    Window* q = startQuiz();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(PictureOf(q, QStringLiteral("Picture1")), "parts/menu/mekakusi.bmp");
    EXPECT_EQ(q->control(QStringLiteral("Image3")), nullptr); // no way back to a question
    EXPECT_EQ(q->control(QStringLiteral("Image2"), 0)->designRect(), QRectF(30, 306, 148, 103));
    EXPECT_EQ(q->control(QStringLiteral("Image2"), 1)->designRect(), QRectF(463, 306, 148, 103));
    // The strip has one row of two cells, and the right button lights with cell 1.
    MoveOn(widget(q, QStringLiteral("Image2"), 1));
    EXPECT_EQ(PictureOf(q, QStringLiteral("Image2"), 1), "parts/menu/quiz_p2.bmp#1");

    // A press alone answers nothing.
    Press(widget(q, QStringLiteral("Image2"), 0));
    EXPECT_EQ(st().QuestionIndex, 0);
    // Pressed on the left button and released over the right one: this is no answer for either
    // side.
    Release(widget(q, QStringLiteral("Image2"), 1));
    EXPECT_EQ(st().QuestionIndex, 0);

    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(PictureOf(q, QStringLiteral("BasePicture")),
                  QStringLiteral("parts/menu/quiz_q%1.bmp").arg(n));
        EXPECT_TRUE(q->isEnabled());
        // The question's narration lasts 800 ms. Music started after its end would appear among
        // the plays compared at the end of the test.
        h->clock.advance(3000); // long after the narration: no music may follow it

        const int side = n % 2; // right, left, right, left, right
        click(q, QStringLiteral("Image2"), side);
        EXPECT_EQ(st().QuestionIndex, n);
        // A left answer is stored as 1 and a right one as 0, so that the score is the number of
        // ones.
        EXPECT_EQ(st().QuizAnswers[n - 1], side == 0 ? 1 : 0);
        // The fifth answer closes the window, so q may be looked at only up to the fourth.
        if (n < 5) {
            EXPECT_EQ(find(ScreenId::Quiz1), q);
            EXPECT_TRUE(PictureOf(q, QStringLiteral("Image2"), side).isEmpty());
        }
    }
    EXPECT_EQ(find(ScreenId::Quiz1), nullptr);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->id(), ScreenId::Quiz2);
    // Left was clicked at questions 2 and 4, which gives a score of 2 and the narration file13.
    EXPECT_EQ(st().QuizScore, 2);
    EXPECT_EQ(plays(), (QStringList{
                           "MM2 play parts/WAV/file05b.wav",
                           "MM2 play parts/WAV/file06a.wav",
                           "MM2 play parts/WAV/file07.wav",
                           "MM2 play parts/WAV/file08.wav",
                           "MM2 play parts/WAV/file09.wav",
                           "MM2 play parts/WAV/file10.wav",
                           "MM2 play parts/WAV/file13.wav",
                       }));
    // Every answer clicked first.
    EXPECT_EQ(count("MM1 play parts/WAV/pi.wav"), 5);
}

TEST_F(QuizScreens, TheScoreCountsLeftAnswersAndChoosesTheResult)
{
    struct Case {
        const char* answers;
        int score;
        const char* picture;
        const char* strip;
        // Has to agree with the rows that WriteQuizDisc gives the strip of this score.
        int rows;
        const char* narration;
        const char* commentary;
        const char* commentaryNarration;
    };
    // The numbers follow from the score: pictures and strips carry 6 - score, result narrations 11
    // + score and commentary narrations 17 + score. Score 3, for example, gives quiz_k3, quiz_b3,
    // file14, quiz_a3 and file20.
    const Case cases[] = {
        {"LLLLL", 5, "quiz_k1", "quiz_b1", 2, "file16", "quiz_a1", "file22"},
        {"RRRRR", 0, "quiz_k6", "quiz_b6", 3, "file11", "quiz_a6", "file17"},
        {"LRLRL", 3, "quiz_k3", "quiz_b3", 3, "file14", "quiz_a3", "file20"},
        {"RLRRR", 1, "quiz_k5", "quiz_b5", 2, "file12", "quiz_a5", "file18"},
        {"RRLRL", 2, "quiz_k4", "quiz_b4", 2, "file13", "quiz_a4", "file19"},
        {"LLRLL", 4, "quiz_k2", "quiz_b2", 3, "file15", "quiz_a2", "file21"},
    };
    const QString menu = QStringLiteral("parts/menu/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        h->log.clear();
        st().CameBack = 1; // the questions reset it for the result's first showing
        Window* result = answer(c.answers);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(top(), result);
        EXPECT_TRUE(result->isEnabled());
        EXPECT_EQ(st().CameBack, 0);
        EXPECT_EQ(st().QuizScore, c.score);
        EXPECT_EQ(PictureOf(result, QStringLiteral("BasePicture")),
                  menu + QLatin1String(c.picture) + QStringLiteral(".bmp"));
        // Codes are compared as numbers, so "0", "000" and a blank one all belong to score 0,
        // which gives slots 1, 4 and 7.
        const std::vector<int> chosen = QuizSlots(c.score);
        // Ends the test on a wrong count, since the loop below takes its bounds from the expected
        // slots.
        ASSERT_EQ(st().SelectionCount, static_cast<int>(chosen.size()));
        for (size_t k = 0; k < chosen.size(); ++k)
            EXPECT_EQ(st().SelectionList[k], chosen[k]);
        EXPECT_EQ(plays().last(), QStringLiteral("MM2 play parts/WAV/%1.wav").arg(c.narration));
        // Lines light with the result's strip, cut into its own rows: only lines that hold
        // a title, and only as far as the strip has rows.
        for (int i = 0; i < 3; ++i) {
            MoveOn(widget(result, QStringLiteral("Image6"), i));
            const bool lit = i < st().SelectionCount && i < c.rows;
            EXPECT_EQ(PictureOf(result, QStringLiteral("Image6"), i),
                      lit ? menu + QLatin1String(c.strip) + QStringLiteral(".bmp#%1").arg(i)
                          : QString())
                << "line " << i;
            // Cut into the wrong number of rows, a cell would not be one 40-pixel line.
            if (lit) {
                // A two-row strip is 80 pixels high; cut into three rows it would give cells of
                // about 26.
                EXPECT_EQ(result->control(QStringLiteral("Image6"), i)->as<ImageButton>()->picture().height(),
                          40);
            }
        }
        // The commentary of the same result.
        click(result, QStringLiteral("Image2"));
        // Found beside the result, which stays loaded underneath.
        Window* commentary = find(ScreenId::Quiz3);
        ASSERT_NE(commentary, nullptr);
        EXPECT_EQ(top(), commentary);
        EXPECT_EQ(PictureOf(commentary, QStringLiteral("BasePicture")),
                  menu + QLatin1String(c.commentary) + QStringLiteral(".bmp"));
        EXPECT_EQ(plays().last(),
                  QStringLiteral("MM2 play parts/WAV/%1.wav").arg(c.commentaryNarration));
        EXPECT_EQ(st().MusicName, "");
        // Both the commentary and the hidden result have to go, or find() could return the old
        // result in the next round.
        h->shell->screens().unloadAll();
        settle();
    }
}

TEST_F(QuizScreens, ALineWithoutATitleNeitherLightsNorOpensButDarkensTheOthers)
{
    Window* result = answer("LRLRL"); // score 3: one title, three lines
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(st().SelectionCount, 1);
    // Lit beforehand so that moving on to an empty line has something to darken.
    MoveOn(widget(result, QStringLiteral("Image4")));
    EXPECT_EQ(PictureOf(result, QStringLiteral("Image4")), "parts/menu/icon_p1.bmp#1");
    MoveOn(widget(result, QStringLiteral("Image6"), 2));
    EXPECT_TRUE(PictureOf(result, QStringLiteral("Image4")).isEmpty());
    EXPECT_TRUE(PictureOf(result, QStringLiteral("Image6"), 2).isEmpty());
    // The clock stands still from here to the check of the media lines, so the narration cannot
    // add its own end to them.
    h->log.clear();
    for (int i : {1, 2})
        click(result, QStringLiteral("Image6"), i);
    EXPECT_EQ(top(), result);
    EXPECT_TRUE(result->isEnabled());
    EXPECT_TRUE(media().isEmpty()); // not even a click
    EXPECT_EQ(find(ScreenId::View1), nullptr);
    // Lines that hold a title stay lit while the mouse moves over them.
    MoveOn(widget(result, QStringLiteral("Image6"), 0));
    // A second move within the same line, at another point, must not turn the light off.
    MoveOn(widget(result, QStringLiteral("Image6"), 0), QPointF(5, 5));
    EXPECT_EQ(PictureOf(result, QStringLiteral("Image6"), 0), "parts/menu/quiz_b3.bmp#0");
    // The commentary button lights with the hidden holder's picture.
    MoveOn(widget(result, QStringLiteral("Image2")));
    EXPECT_EQ(PictureOf(result, QStringLiteral("Image2")), "parts/menu/kyokun.bmp");
    EXPECT_TRUE(PictureOf(result, QStringLiteral("Image6"), 0).isEmpty());
    EXPECT_FALSE(widget(result, QStringLiteral("Image5"))->isVisible());
    // The end button of this screen is smaller than elsewhere.
    EXPECT_EQ(result->control(QStringLiteral("Image1"))->designRect(), QRectF(552, 424, 58, 49));
}

TEST_F(QuizScreens, ATitleBeyondTheStripsRowsOpensWithoutLightingUp)
{
    Window* result = answer("RLRRR"); // score 1: three titles, a two-row strip
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(st().SelectionCount, 3);
    MoveOn(widget(result, QStringLiteral("Image6"), 2));
    EXPECT_TRUE(PictureOf(result, QStringLiteral("Image6"), 2).isEmpty());
    click(result, QStringLiteral("Image6"), 2);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->id(), ScreenId::View1);
    // CurrentTitle is the position in the selection, not the slot: the selection here is slots 2,
    // 6 and 8, and position 2 stands for slot 8.
    EXPECT_EQ(st().CurrentTitle, 2);
}

TEST_F(QuizScreens, ATitleOpensItsPageAndTheResultComesBackSilently)
{
    Window* result = answer("LLLLL");
    ASSERT_NE(result, nullptr);
    // Lets the result's narration of 1000 ms run out before the title is opened.
    h->clock.advance(2000);
    click(result, QStringLiteral("Image6"), 1);
    Window* view = find(ScreenId::View1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(top(), view);
    // Unlike the commentary, a title page replaces the result. Coming back builds a new window, so
    // the pointer is fetched again below.
    EXPECT_EQ(find(ScreenId::Quiz2), nullptr);
    EXPECT_EQ(st().CurrentTitle, 1);
    EXPECT_EQ(st().ReturnScreen, ScreenId::Quiz2);
    // Position 1 is shown counted from one, followed by the number of titles: 02 of 02.
    EXPECT_EQ(PrintsOf(view, QStringLiteral("Picture3")).at(0).text, "02/02");
    EXPECT_EQ(PrintsOf(view, QStringLiteral("Picture1")).at(0).text, QStringLiteral("五点の二"));

    h->log.clear();
    click(view, QStringLiteral("Image3"));
    result = find(ScreenId::Quiz2);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(top(), result);
    EXPECT_TRUE(result->isEnabled());
    // Marks a result that is shown again. The questions set it to 0, and a first showing speaks
    // its narration.
    EXPECT_EQ(st().CameBack, 1);
    EXPECT_EQ(st().QuizScore, 5);
    EXPECT_EQ(st().SelectionCount, 2);
    EXPECT_EQ(PictureOf(result, QStringLiteral("BasePicture")), "parts/menu/quiz_k1.bmp");
    h->clock.advance(3000);
    // The log was cleared before the way back, so an opened narration or music from the click
    // onwards, or in the 3000 ms after it, would be found.
    EXPECT_TRUE(media().filter(QStringLiteral("MM2 open")).isEmpty());
    MoveOn(widget(result, QStringLiteral("Image6"), 1));
    EXPECT_EQ(PictureOf(result, QStringLiteral("Image6"), 1), "parts/menu/quiz_b1.bmp#1");
}

TEST_F(QuizScreens, TheCommentaryReturnsToTheHiddenResultAsItWasLeft)
{
    for (const char* button : {"Image2", "Image3"}) {
        SCOPED_TRACE(button);
        auto* result = dynamic_cast<Quiz2*>(answer("LLLLL"));
        ASSERT_NE(result, nullptr);
        // Lights the button first, to show that opening the commentary darkens it.
        MoveOn(widget(result, QStringLiteral("Image2")));
        h->log.clear();
        click(result, QStringLiteral("Image2"));
        Window* commentary = find(ScreenId::Quiz3);
        ASSERT_NE(commentary, nullptr);
        EXPECT_EQ(top(), commentary);
        // The result waits loaded, hidden and disabled, its button dark.
        EXPECT_EQ(find(ScreenId::Quiz2), result);
        EXPECT_FALSE(result->isVisible());
        EXPECT_FALSE(result->isEnabled());
        EXPECT_TRUE(PictureOf(result, QStringLiteral("Image2")).isEmpty());
        EXPECT_EQ(h->log.lines(QStringLiteral("cursor")), (QStringList{"busy", "default"}));

        // Nothing of the result is built again on the way back.
        st().SelectionCount = 42;
        h->log.clear();
        click(commentary, QLatin1String(button));
        EXPECT_EQ(find(ScreenId::Quiz3), nullptr);
        EXPECT_EQ(find(ScreenId::Quiz2), result);
        EXPECT_EQ(top(), result);
        EXPECT_TRUE(result->isVisible());
        EXPECT_TRUE(result->isEnabled());
        EXPECT_EQ(st().SelectionCount, 42);
        EXPECT_EQ(PictureOf(result, QStringLiteral("BasePicture")), "parts/menu/quiz_k1.bmp");
        // Longer than the 1000 ms of the commentary, so that a sound that ran on or started late
        // would be logged.
        h->clock.advance(3000);
        // The click silences the commentary; nothing is opened after it.
        EXPECT_EQ(media().filter(QStringLiteral("MM2")),
                  (QStringList{"MM2 stop parts/WAV/file22.wav", "MM2 close parts/WAV/file22.wav"}));
        EXPECT_EQ(count("MM1 play parts/WAV/pi.wav"), 1);
        // The result is shown before the commentary is hidden, so one of the two is visible
        // throughout. It takes input again only after that, and the commentary is unloaded last.
        EXPECT_EQ(h->log.lines(QStringLiteral("screen")),
                  (QStringList{"Quiz3 disable", "Quiz2 show", "Quiz3 hide", "Quiz2 enable",
                               "Quiz3 unload"}));
        EXPECT_EQ(h->log.lines(QStringLiteral("cursor")), (QStringList{"busy", "default"}));
        h->shell->screens().unloadAll();
        settle();
    }
}

TEST_F(QuizScreens, TheCommentarysMenuButtonClosesTheHiddenResult)
{
    Window* result = answer("RRRRR");
    ASSERT_NE(result, nullptr);
    click(result, QStringLiteral("Image2"));
    Window* commentary = find(ScreenId::Quiz3);
    ASSERT_NE(commentary, nullptr);
    h->log.clear();
    click(commentary, QStringLiteral("Image4"));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->id(), ScreenId::Menu);
    EXPECT_EQ(find(ScreenId::Quiz3), nullptr);
    EXPECT_EQ(find(ScreenId::Quiz2), nullptr);
    const QStringList screens = h->log.lines(QStringLiteral("screen"));
    // The commentary on top is unloaded first, then the result it was opened from.
    EXPECT_LT(screens.indexOf("Quiz3 unload"), screens.indexOf("Quiz2 unload"));
    EXPECT_FALSE(h->shell->isBusy());
}

TEST_F(QuizScreens, EndButtonsLeaveForTheEnding)
{
    Window* result = answer("RRRRR");
    ASSERT_NE(result, nullptr);
    click(result, QStringLiteral("Image2"));
    Window* commentary = find(ScreenId::Quiz3);
    ASSERT_NE(commentary, nullptr);
    click(commentary, QStringLiteral("Image1"));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->id(), ScreenId::ENDing);
    EXPECT_EQ(find(ScreenId::Quiz3), nullptr);
    // Gives the ending time to run out and close the program by itself.
    h->clock.advance(3000);
    EXPECT_EQ(h->exitCode, 0);
    // The result hidden under the commentary would be in this list too if leaving had forgotten
    // it.
    EXPECT_TRUE(h->shell->screens().loaded().isEmpty());
}

TEST_F(QuizScreens, TheResultsBackButtonStartsTheQuizOver)
{
    Window* result = answer("LRLRL");
    ASSERT_NE(result, nullptr);
    // Leaves just the restarted opening in the log, so that its narration is the single play found
    // below.
    h->log.clear();
    click(result, QStringLiteral("Image3"));
    Window* opening = find(ScreenId::Quiz0);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(top(), opening);
    EXPECT_EQ(find(ScreenId::Quiz2), nullptr);
    // The sixth entry is still 0 because nothing in this test sets it; the opening resets the
    // first five.
    EXPECT_EQ(st().QuizAnswers, (std::array<qint16, 6>{-1, -1, -1, -1, -1, 0}));
    EXPECT_EQ(st().QuestionIndex, 0);
    EXPECT_EQ(plays(), QStringList{"MM2 play parts/WAV/file05b.wav"});
    // The watch starts afresh with the new opening, so the wait is the same 1500 ms as the first
    // time.
    h->clock.advance(1500);
    settle();
    Window* q = find(ScreenId::Quiz1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(PictureOf(q, QStringLiteral("BasePicture")), "parts/menu/quiz_q1.bmp");
}

TEST(QuizScore, CountsTheLeftAnswersOfTheFiveQuestionsOnly)
{
    // The sixth entry is 1 but lies outside the five questions, so the three ones before it make
    // the score.
    EXPECT_EQ(Quiz2::ScoreOf({1, 0, 1, 0, 1, 1}), 3);
    // Unanswered questions hold -1 and count as nothing; a plain sum would give -5.
    EXPECT_EQ(Quiz2::ScoreOf({-1, -1, -1, -1, -1, 1}), 0);
    EXPECT_EQ(Quiz2::ScoreOf({1, 1, 1, 1, 1, 0}), 5);
}

} // namespace
} // namespace ombrix::test
