// The genre choice and the genre title list, driven by mouse events on a test disc.
#include "BrowseDisc.h"

#include "app/DiscData.h"
#include "screens/browse/Junle1.h"
#include "screens/browse/list1.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <cmath>

namespace ombrix::test {
namespace {

// Opens the genre screen and its title list and checks what they print, what they log and what
// they leave in the shell's AppState. openGenre loads Junle1 and presses a genre button; the list1
// this opens is then worked through its scroll bar and through pressLine. An unloaded screen goes
// by deferred deletion, so the helpers flush those events, and a list pointer taken before its
// screen was unloaded must be fetched again. Selection, mark and sound names pass from screen to
// screen in that shared state.
class GenreScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteBrowseDisc(disc);
        h = std::make_unique<Harness>(disc);
        h->shell->loadSoundWindow();
        // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
        // index.
        ASSERT_TRUE(LoadIndex(*h->shell, QStringLiteral("index_j.txt")));
    }
    AppState& st() { return h->shell->state; }
    Window* top() { return h->shell->screens().topVisible(); }
    Window* find(ScreenId id) { return h->shell->screens().find(id); }
    // The control is used unchecked, so the name must exist in that window. Single controls leave
    // index at -1; the genre buttons share the name Image5 and are told apart by 0 to 5.
    QWidget* widget(Window* w, const QString& name, int index = -1)
    {
        return w->control(name, index)->widget();
    }
    // Junle1, then genre button i: the list it opens.
    list1* openGenre(int i, Qt::MouseButton button = Qt::LeftButton)
    {
        Window* j = h->shell->screens().load(ScreenId::Junle1);
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // a list1*.
        EXPECT_NE(j, nullptr);
        Press(widget(j, QStringLiteral("Image5"), i), button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Null when no list came up, which callers have to check before using the result.
        return dynamic_cast<list1*>(find(ScreenId::list1));
    }
    // Presses the strip at the middle of line k (strip pixels; the strip may be scrolled).
    // settle: let the unloaded list go (it must not be looked at after that).
    void pressLine(list1* l, int k, Qt::MouseButton b = Qt::LeftButton, bool settle = true)
    {
        QWidget* strip = widget(l, QStringLiteral("Picture3"));
        const double hPx = l->lineHeight() / 15.0;
        SendMouse(strip, QEvent::MouseButtonPress, QPointF(20, (k + 0.5) * hPx), b, b);
        if (settle)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QScrollBar* bar(Window* l) { return l->control(QStringLiteral("VScroll1"))->as<ScrollBar>(); }
    // Counts the plays since the log began, so a list that is built a second time shows up as 2.
    int file04Plays() const
    {
        return static_cast<int>(
            h->log.lines(QStringLiteral("media")).count("MM2 play parts/WAV/file04.wav"));
    }

    // Declared before the harness so that it is destroyed after it: the harness works on this
    // disc.
    TestDisc disc;
    std::unique_ptr<Harness> h;
};

TEST_F(GenreScreens, Junle1LoadsItsPicturesSpeaksAndEnables)
{
    Window* j = h->shell->screens().load(ScreenId::Junle1);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(PictureOf(j, QStringLiteral("BasePicture")), "parts/menu/suba_b.bmp");
    EXPECT_EQ(PictureOf(j, QStringLiteral("Picture1")), "parts/menu/001.bmp");
    EXPECT_TRUE(j->isEnabled());
    EXPECT_EQ(st().NarrationName, "file02");
    // The state names the music at once, while its play entry is looked for only after the clock
    // has passed the narration.
    EXPECT_EQ(st().MusicName, "bgm3");
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).contains("MM2 play parts/WAV/file02.wav"));
    // The narration ends after 2 s; the music follows within half a second.
    h->clock.advance(2600);
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).contains("MM2 play parts/WAV/bgm3.wav"));
    // Hover over a genre lights its cell of the genre strip.
    MoveOn(widget(j, QStringLiteral("Image5"), 4));
    // The number after # is the lit cell and equals the index of the button under the mouse.
    EXPECT_EQ(PictureOf(j, QStringLiteral("Image5"), 4), "parts/menu/suba_p1.bmp#4");
}

TEST_F(GenreScreens, EachGenreSelectsItsTitlesUnderItsHeader)
{
    struct Case {
        int button;
        Qt::MouseButton mouse;
        const char* header;
        int count;
    };
    // The three mouse buttons take turns because a genre opens with each of them. Genres 4 and 5
    // have no titles, yet their list has to open with the right header.
    const Case cases[] = {
        {0, Qt::LeftButton, "002.bmp", 45},   {1, Qt::RightButton, "003.bmp", 5},
        {2, Qt::MiddleButton, "004.bmp", 12}, {3, Qt::LeftButton, "005.bmp", 1},
        {4, Qt::RightButton, "006.bmp", 0},   {5, Qt::LeftButton, "007.bmp", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A line chosen in an earlier list must not come back with a new choice.
        st().ListMarkY = 30;
        // Index 0 lies inside every selection that has titles, so a surviving mark would be drawn
        // blue and caught by the colour loop below.
        st().ListMarkIndex = 0;
        list1* l = openGenre(c.button, c.mouse);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(find(ScreenId::Junle1), nullptr);
        EXPECT_EQ(st().HeaderPicture, c.header);
        EXPECT_EQ(st().SelectionCount, c.count);
        // -1 stands for no mark; 0 could not, since it is the position of the first line.
        EXPECT_EQ(st().ListMarkY, -1);
        EXPECT_EQ(PictureOf(l, QStringLiteral("Picture1")),
                  QStringLiteral("parts/menu/") + c.header);
        for (const auto& p : PrintsOf(l, QStringLiteral("Picture3")))
            EXPECT_EQ(p.color, QColor(Qt::black)) << p.text.toStdString();
        h->shell->screens().unload(l);
    }
}

TEST_F(GenreScreens, AMissingHeaderPictureKeepsTheGenreScreen)
{
    // 004.bmp is the header of genre button 2, the one pressed below.
    disc.remove(QStringLiteral("parts/menu/004.bmp"));
    Window* j = h->shell->screens().load(ScreenId::Junle1);
    ASSERT_NE(j, nullptr);
    Press(widget(j, QStringLiteral("Image5"), 2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(find(ScreenId::list1), nullptr);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_EQ(h->dialogs.shown[0].text, "セットアップしてからやりなおしてください！");
    // The same window object is still on top, so the screen was kept and not loaded anew.
    EXPECT_EQ(top(), j);
    EXPECT_TRUE(j->isEnabled());
    EXPECT_FALSE(h->shell->isBusy());
}

TEST_F(GenreScreens, Junle1BackAndMenuReturnToTheMenu)
{
    disc.wave(QStringLiteral("parts/WAV/bgm1.wav"), 1000);
    for (const char* button : {"Image3", "Image4"}) {
        SCOPED_TRACE(button);
        Window* j = h->shell->screens().load(ScreenId::Junle1);
        ASSERT_NE(j, nullptr);
        Click(widget(j, QLatin1String(button)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->id(), ScreenId::Menu);
        EXPECT_EQ(find(ScreenId::Junle1), nullptr);
        // Without this the Menu of the first round would still be there and could satisfy the
        // second round's check.
        h->shell->screens().unload(ScreenId::Menu);
    }
}

TEST_F(GenreScreens, ListDrawsEveryTitleAndScrollsInLineSteps)
{
    list1* l = openGenre(0); // 45 titles
    ASSERT_NE(l, nullptr);
    // In units of 15 to the pixel, like the scroll bar's values; positions of prints and widgets
    // are in pixels.
    const int hu = l->lineHeight();
    ASSERT_GT(hu, 0);
    // At 15 units a pixel the strip uses 11 points.
    const auto& prints = PrintsOf(l, QStringLiteral("Picture3"));
    ASSERT_EQ(prints.size(), 45u);
    for (int k = 0; k < 45; ++k) {
        // Lines count from 0, ListName from 1.
        EXPECT_EQ(prints[k].text.trimmed(), ListName(k + 1));
        EXPECT_DOUBLE_EQ(prints[k].y, k * hu / 15.0);
        EXPECT_DOUBLE_EQ(prints[k].x, 0);
        EXPECT_EQ(prints[k].size, 11);
    }
    // A line is the font's em height: 11 points at 96 dots an inch are 15 pixels, so the
    // 20-line viewport is 300 pixels high and stays inside the frame designed for 301.
    EXPECT_EQ(hu, 15 * 15);
    // The strip reports pixels where the list reports units: 225 / 15 = 15.
    EXPECT_EQ(l->control(QStringLiteral("Picture3"))->as<PictureBox>()->lineHeight(), 15);

    QScrollBar* b = bar(l);
    EXPECT_TRUE(b->isEnabled());
    // 45 titles less the 20 visible lines leave 25 lines to scroll, 25 * 225 = 5625 units.
    EXPECT_EQ(b->maximum(), 25 * hu);
    EXPECT_EQ(b->singleStep(), hu);
    EXPECT_EQ(b->pageStep(), 10 * hu);
    QWidget* viewport = widget(l, QStringLiteral("Picture2"));
    QWidget* strip = widget(l, QStringLiteral("Picture3"));
    EXPECT_EQ(viewport->height(), static_cast<int>(std::floor(20 * hu / 15.0)));
    EXPECT_EQ(strip->height(), static_cast<int>(std::floor(45 * hu / 15.0)));
    EXPECT_EQ(strip->x(), 3);

    // The track moves by 10 lines, an arrow by one; the strip follows.
    b->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(b->value(), 10 * hu);
    b->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(b->value(), 11 * hu);
    // The offset is negative, so floor and a plain cast would differ for a line height that is no
    // multiple of 15. Here it is exactly -165 pixels.
    EXPECT_EQ(strip->y(), static_cast<int>(std::floor(-11 * hu / 15.0)));
    b->setValue(b->maximum());
    // At -375 the 675 pixel strip ends at 300, the lower edge of the viewport, so the last title
    // is fully visible.
    EXPECT_EQ(strip->y(), static_cast<int>(std::floor(-25 * hu / 15.0)));

    // The list speaks "file04" and stays silent after it: no music.
    EXPECT_EQ(file04Plays(), 1);
    h->clock.advance(5000);
    const QStringList media = h->log.lines(QStringLiteral("media"));
    EXPECT_EQ(media.filter(QStringLiteral("MM2 play")).last(), "MM2 play parts/WAV/file04.wav");
}

TEST_F(GenreScreens, ShortAndEmptyListsCannotScrollAndIgnorePressesBelowTheList)
{
    for (int genre : {1, 5}) { // 5 titles, none
        SCOPED_TRACE(genre);
        list1* l = openGenre(genre);
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(bar(l)->isEnabled());
        EXPECT_EQ(widget(l, QStringLiteral("Picture3"))->height(),
                  static_cast<int>(std::floor(st().SelectionCount * l->lineHeight() / 15.0)));
        // The white area below the list does not react, with any button.
        QWidget* viewport = widget(l, QStringLiteral("Picture2"));
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
            SendMouse(viewport, QEvent::MouseButtonPress, QPointF(100, viewport->height() - 5), b,
                      b);
        Click(viewport);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(top(), l);
        EXPECT_TRUE(l->isEnabled());
        EXPECT_EQ(find(ScreenId::View1), nullptr);
        h->shell->screens().unload(l);
    }
}

TEST_F(GenreScreens, APressedLineComesBackBlueInTheSameScrollPosition)
{
    list1* l = openGenre(0);
    ASSERT_NE(l, nullptr);
    const int hu = l->lineHeight();
    bar(l)->setValue(20 * hu); // scrolled down 20 lines
    pressLine(l, 30, Qt::RightButton);
    EXPECT_EQ(st().CurrentTitle, 30);
    EXPECT_EQ(st().ListMarkIndex, 30);
    // The mark is kept in units, 30 * 225 = 6750, and the strip's top beside it as -4500, so the
    // list can be rebuilt at the same place.
    EXPECT_EQ(st().ListMarkY, 30.0f * hu);
    EXPECT_EQ(st().ListMarkScroll, 20 * hu);
    EXPECT_EQ(st().ListMarkTop, -20.0f * hu);
    EXPECT_EQ(st().ReturnScreen, ScreenId::list1);
    Window* view = find(ScreenId::View1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(find(ScreenId::list1), nullptr);

    // The detail screen's arrows move CurrentTitle, not the mark.
    Click(widget(view, QStringLiteral("Image6")));
    EXPECT_EQ(st().CurrentTitle, 31);
    Click(widget(view, QStringLiteral("Image3"))); // back
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(st().CameBack, 1);
    // The first list is gone after the press; this is a new object built from the saved mark.
    l = dynamic_cast<list1*>(find(ScreenId::list1));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(top(), l);
    EXPECT_EQ(bar(l)->value(), 20 * hu);
    EXPECT_EQ(widget(l, QStringLiteral("Picture3"))->y(),
              static_cast<int>(std::floor(-20 * hu / 15.0)));
    const auto& prints = PrintsOf(l, QStringLiteral("Picture3"));
    // 45 black titles and the marked one printed again in blue on top.
    ASSERT_EQ(prints.size(), 46u);
    EXPECT_EQ(prints.back().color, QColor(Qt::blue));
    // The mark still holds index 30, whose name is number 31, although CurrentTitle has moved on
    // to 31.
    EXPECT_EQ(prints.back().text.trimmed(), ListName(31));
    EXPECT_DOUBLE_EQ(prints.back().y, 30 * hu / 15.0);
    EXPECT_EQ(file04Plays(), 2);
}

TEST_F(GenreScreens, ASecondPressTurnsTheOldBlueLineBlackFirst)
{
    list1* l = openGenre(0);
    ASSERT_NE(l, nullptr);
    pressLine(l, 2);
    h->shell->screens().unload(ScreenId::View1);
    l = dynamic_cast<list1*>(h->shell->screens().load(ScreenId::list1));
    ASSERT_NE(l, nullptr);
    // Not settled, because the prints of this list are read after the press has unloaded it.
    pressLine(l, 7, Qt::LeftButton, false);
    const auto& prints = PrintsOf(l, QStringLiteral("Picture3"));
    // 45 black lines, line 2 blue again on the rebuild, then black over it, then line 7 blue.
    ASSERT_EQ(prints.size(), 48u);
    const double hPx = l->lineHeight() / 15.0;
    EXPECT_EQ(prints[45].color, QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(prints[45].y, 2 * hPx);
    // Prints add up on the strip and do not replace each other, so the old blue line is covered by
    // printing it again in black.
    EXPECT_EQ(prints[46].color, QColor(Qt::black));
    EXPECT_DOUBLE_EQ(prints[46].y, 2 * hPx);
    EXPECT_EQ(prints[47].color, QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(prints[47].y, 7 * hPx);
    EXPECT_EQ(prints[47].text.trimmed(), ListName(8));
    EXPECT_EQ(st().CurrentTitle, 7);
}

TEST_F(GenreScreens, AMarkOutsideTheSelectionIsNotDrawn)
{
    openGenre(1); // 5 titles
    h->shell->screens().unload(ScreenId::list1);
    // 0 is a valid position, which leaves the index, 40 against 5 titles, as the reason not to
    // draw the mark.
    st().ListMarkY = 0;
    st().ListMarkIndex = 40; // left by a longer list
    auto* l = dynamic_cast<list1*>(h->shell->screens().load(ScreenId::list1));
    ASSERT_NE(l, nullptr);
    for (const auto& p : PrintsOf(l, QStringLiteral("Picture3")))
        EXPECT_EQ(p.color, QColor(Qt::black));
    // The count also catches a surplus print in black, which the colour check would let pass.
    EXPECT_EQ(PrintsOf(l, QStringLiteral("Picture3")).size(), 5u);
}

} // namespace
} // namespace ombrix::test
