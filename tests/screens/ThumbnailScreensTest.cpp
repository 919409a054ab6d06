// The keyword choice, the thumbnail title pages and the demonstration catalogue, driven by
// mouse events on a test disc.
#include "ThumbnailDisc.h"

#include "app/DiscData.h"
#include "catalog/Selection.h"

#include <gtest/gtest.h>

namespace ombrix::test {
namespace {

// Opens the Key1 keyword screen, the list2 thumbnail pages and the DEMO catalogue in a shell on a
// test disc, sends them mouse events, and checks pictures, geometry, shared state and the event
// log. openKeyword goes through Key1 to reach list2, while openDemo writes its own index, fills
// the selection and page state by hand and then loads DEMO. The screens pass SelectionList,
// PageIndex, PageCount and ReturnScreen to one another through st(), so an unload does not reset
// them. The log also grows through a test until it is cleared, so sound counts add up over several
// visits. After an action that changes screens, settle() must run before the new screen is looked
// up.
class ThumbnailScreens : public OnThumbnailDisc {
protected:
    ThumbnailScreens() : OnThumbnailDisc("index_k.txt") {}
    // Key1, then keyword picture k: the thumbnail pages it opens.
    Window* openKeyword(int k, Qt::MouseButton button = Qt::LeftButton)
    {
        Window* key = h->shell->screens().load(ScreenId::Key1);
        EXPECT_NE(key, nullptr);
        // A press is enough here, with no release, because the keyword pictures act when the
        // button goes down. The result is null when list2 did not open, so callers assert on it.
        Press(widget(key, QStringLiteral("Image5"), k), button);
        settle();
        return find(ScreenId::list2);
    }
    // The demonstration catalogue as the main menu opens it, on an index of n titles.
    Window* openDemo(int n)
    {
        std::vector<ThumbTitle> titles = KeywordTitles();
        // Keeps the first n titles of the keyword set; n = 0 gives an index with no titles, which
        // LoadIndex must still accept below.
        titles.resize(static_cast<size_t>(n));
        // The index has to be on the disc before LoadIndex reads it, and the selection below is
        // made from the table that LoadIndex fills.
        disc.write(QStringLiteral("db/index_d.txt"), IndexOf(titles));
        EXPECT_TRUE(LoadIndex(*h->shell, QStringLiteral("index_d.txt")));
        SelectTitles(4, 1, st().BrowseTable, st().BrowseCount, st().SelectionList,
                     st().SelectionCount);
        st().HeaderPicture = QStringLiteral("023.bmp");
        st().PageIndex = 0;
        // Worked out after SelectTitles, since it depends on the new SelectionCount: 6 titles give
        // one page, none give 0.
        st().PageCount = PageCountFor(st().SelectionCount);
        return h->shell->screens().load(ScreenId::DEMO);
    }
    // The pictures of the six thumbnail slots in slot order, with an empty string for a slot that
    // shows nothing. Tests count those empty strings to learn how many slots are filled.
    QStringList thumbs(Window* w)
    {
        QStringList out;
        for (int j = 0; j < 6; ++j)
            out << PictureOf(w, QStringLiteral("Image5"), j);
        return out;
    }
    static QString small(int n) { return QStringLiteral("parts/small/%1.bmp").arg(SmallName(n)); }
    QStringList media() const { return h->log.lines(QStringLiteral("media")); }
    // Counts log lines equal to the whole text, so a sound sent to MM1, such as the click pi.wav,
    // is not included. The count runs from the last log.clear(), not from the last screen change.
    int plays(const QString& wave) const
    {
        return static_cast<int>(media().count(QStringLiteral("MM2 play parts/WAV/") + wave));
    }
    // Index of the first event of kind ev whose field key holds value, -1 when none.
    int eventIndex(const QString& ev, const QString& key, const QString& value,
                   const QString& key2 = {}, const QString& value2 = {}) const
    {
        const auto& e = h->log.events;
        // Without key2 the first two conditions decide alone; with it, both fields must match in
        // the same event.
        for (size_t i = 0; i < e.size(); ++i)
            if (e[i][QStringLiteral("ev")].toString() == ev && e[i][key].toString() == value &&
                (key2.isEmpty() || e[i][key2].toString() == value2))
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(ThumbnailScreens, Key1ShowsItsPicturesSpeaksAndLightsOneKeywordAtATime)
{
    Window* key = h->shell->screens().load(ScreenId::Key1);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(PictureOf(key, QStringLiteral("BasePicture")), "parts/menu/subb_b.bmp");
    EXPECT_EQ(PictureOf(key, QStringLiteral("Picture1")), "parts/menu/008.bmp");
    EXPECT_TRUE(key->isEnabled());
    // The keyword grid at its designed places, fractions cut off.
    EXPECT_EQ(widget(key, QStringLiteral("Image5"), 0)->geometry(), QRect(32, 96, 144, 97));
    // The grid has four columns and three rows, so picture 7 is row 1, column 3 (x 464, y 192) and
    // picture 8 starts row 2 (x 32, y 288). Sizes differ by a pixel or more between cells, which
    // is why several are checked.
    EXPECT_EQ(widget(key, QStringLiteral("Image5"), 1)->geometry(), QRect(176, 96, 144, 96));
    EXPECT_EQ(widget(key, QStringLiteral("Image5"), 7)->geometry(), QRect(464, 192, 145, 94));
    EXPECT_EQ(widget(key, QStringLiteral("Image5"), 8)->geometry(), QRect(32, 288, 144, 94));
    EXPECT_EQ(widget(key, QStringLiteral("Image5"), 11)->geometry(), QRect(464, 288, 145, 94));

    // The narration, then the music.
    EXPECT_EQ(plays(QStringLiteral("file03.wav")), 1);
    // The narration is logged on loading, but the music follows it by timer, so the test clock has
    // to move before it can be counted.
    h->clock.advance(2600);
    EXPECT_EQ(plays(QStringLiteral("bgm3.wav")), 1);

    // For the keyword pictures, the number after # is the index of the picture, so keyword 5 must
    // show part 5 and not just any lit image.
    MoveOn(widget(key, QStringLiteral("Image5"), 5));
    EXPECT_EQ(PictureOf(key, QStringLiteral("Image5"), 5), "parts/menu/subb_p1.bmp#5");
    MoveOn(widget(key, QStringLiteral("Image5"), 6));
    EXPECT_EQ(PictureOf(key, QStringLiteral("Image5"), 5), "");
    EXPECT_EQ(PictureOf(key, QStringLiteral("Image5"), 6), "parts/menu/subb_p1.bmp#6");
    MoveOn(widget(key, QStringLiteral("Image2")));
    EXPECT_EQ(PictureOf(key, QStringLiteral("Image5"), 6), "");
    EXPECT_EQ(PictureOf(key, QStringLiteral("Image2")), "parts/menu/icon_p2.bmp#1");
    // The background counts as a place to move to: reaching it darkens the last lit button even
    // though nothing else lights up.
    MoveOn(widget(key, QStringLiteral("BasePicture")), QPointF(5, 5));
    EXPECT_EQ(PictureOf(key, QStringLiteral("Image2")), "");
}

TEST_F(ThumbnailScreens, EachKeywordSelectsItsTitlesAndOpensTheFirstPage)
{
    struct Case {
        int k;
        Qt::MouseButton mouse;
        const char* header;
        int count;
        int pages;
        // May be shorter than count: the 13 titles of keyword 4 are checked by their first three
        // entries only.
        std::vector<int> first; // the first selection entries
    };
    // Pages are the count divided by six, rounded up: 6 titles make 1 page, 7 make 2, 13 make 3,
    // and none make 0. The mouse buttons vary because a keyword must answer to the left, right and
    // middle one alike.
    const Case cases[] = {
        {0, Qt::LeftButton, "009.bmp", 0, 0, {}},
        {2, Qt::RightButton, "011.bmp", 6, 1, {13, 14, 15, 16, 17, 18}},
        {3, Qt::MiddleButton, "012.bmp", 7, 2, {19, 20, 21, 22, 23, 24, 25}},
        {4, Qt::LeftButton, "013.bmp", 13, 3, {0, 1, 2}},
        // A title that carries the keyword in two fields is listed twice.
        {5, Qt::RightButton, "014.bmp", 3, 1, {26, 26, 27}},
        {11, Qt::LeftButton, "020.bmp", 1, 1, {28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        // A stale page number would open keyword 2, which has one page, beyond its end; the check
        // for 0 below proves that choosing a keyword resets it.
        st().PageIndex = 2; // left by an earlier visit
        Window* l = openKeyword(c.k, c.mouse);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(top(), l);
        EXPECT_EQ(find(ScreenId::Key1), nullptr);
        EXPECT_EQ(st().SelectionCount, c.count);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(st().SelectionList[i], c.first[i]) << i;
        EXPECT_EQ(st().HeaderPicture, c.header);
        EXPECT_EQ(st().PageIndex, 0);
        EXPECT_EQ(st().PageCount, c.pages);
        EXPECT_EQ(PictureOf(l, QStringLiteral("Picture1")),
                  QStringLiteral("parts/menu/") + c.header);
        // Removes the page so that the next round finds the list2 it opened itself, not this one.
        h->shell->screens().unload(l);
    }
}

TEST_F(ThumbnailScreens, Key1WaysOut)
{
    for (const char* button : {"Image3", "Image4"}) {
        SCOPED_TRACE(button);
        Window* key = h->shell->screens().load(ScreenId::Key1);
        ASSERT_NE(key, nullptr);
        Click(widget(key, QLatin1String(button)));
        settle();
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->id(), ScreenId::Menu);
        EXPECT_EQ(find(ScreenId::Key1), nullptr);
        // With the menu gone, the next round cannot pass by finding this one still on top.
        h->shell->screens().unload(ScreenId::Menu);
    }
    // The end button leaves without disabling the screen or changing the cursor.
    Window* key = h->shell->screens().load(ScreenId::Key1);
    ASSERT_NE(key, nullptr);
    // Drops the lines from loading Key1, so that the checks on disabling, cursor and click sound
    // see only what the end button caused.
    h->log.clear();
    Click(widget(key, QStringLiteral("Image1")));
    settle();
    EXPECT_EQ(find(ScreenId::Key1), nullptr);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->id(), ScreenId::ENDing);
    EXPECT_FALSE(h->log.lines(QStringLiteral("screen")).contains("Key1 disable"));
    EXPECT_TRUE(h->log.lines(QStringLiteral("cursor")).isEmpty());
    EXPECT_TRUE(media().contains("MM1 play parts/WAV/pi.wav"));
}

TEST_F(ThumbnailScreens, APageShowsItsThumbnailsThePlaceholderAndLeavesUnreadableSlotsEmpty)
{
    Window* l = openKeyword(3); // 7 titles, slots 19..25
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(PictureOf(l, QStringLiteral("BasePicture")), "parts/menu/demo_b.bmp");
    EXPECT_EQ(PictureOf(l, QStringLiteral("Picture2")), "parts/menu/demo_p3.bmp");
    // Missing: the placeholder; unreadable: empty; blanks around the name: the name alone.
    EXPECT_EQ(thumbs(l), QStringList({small(20), QStringLiteral("parts/menu/demo_p2.bmp"),
                                      QString(), small(23), small(24), small(25)}));
    // The panel is back in place once the screen shows; the thumbnails sit inside it.
    EXPECT_EQ(widget(l, QStringLiteral("Picture2"))->geometry(), QRect(92, 103, 455, 282));
    // Measured from the corner of the panel, not of the window, as the thumbnail is placed inside
    // Picture2.
    EXPECT_EQ(widget(l, QStringLiteral("Image5"), 4)->geometry(), QRect(158, 149, 137, 103));
    EXPECT_EQ(widget(l, QStringLiteral("Picture1"))->geometry(), QRect(41, 24, 560, 49));
    EXPECT_TRUE(widget(l, QStringLiteral("Image6"))->isEnabled());
    EXPECT_TRUE(widget(l, QStringLiteral("Image7"))->isEnabled());
    EXPECT_EQ(plays(QStringLiteral("file04.wav")), 1);

    // Page 1 holds the seventh title alone; its empty slots open nothing.
    const qsizetype playsBefore = media().filter(QStringLiteral("MM2 play")).size();
    // Page 1 starts at position 6 of the selection, which holds slot 25, shown as small picture
    // 26.
    Click(widget(l, QStringLiteral("Image7")));
    EXPECT_EQ(st().PageIndex, 1);
    EXPECT_EQ(thumbs(l), QStringList({small(26), {}, {}, {}, {}, {}}));
    // Slot 1 of page 1 stands for position 1 * 6 + 1 = 7, one past the last of the 7 titles (0 to
    // 6), so the press must be ignored.
    Press(widget(l, QStringLiteral("Image5"), 1));
    settle();
    EXPECT_EQ(top(), l);
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(find(ScreenId::View1), nullptr);
    // A page turn clicks and stays silent: no narration, no music.
    h->clock.advance(10000);
    // Taken after the clock has moved, so that a narration or music started late by a timer would
    // be in the list too.
    const QStringList m = media();
    EXPECT_EQ(m.filter(QStringLiteral("MM2 play")).size(), playsBefore);
    EXPECT_TRUE(m.contains("MM1 play parts/WAV/pi.wav"));
}

TEST_F(ThumbnailScreens, PageArrowsWrapAroundBothWays)
{
    Window* l = openKeyword(4); // 13 titles, three pages
    ASSERT_NE(l, nullptr);
    struct Step {
        const char* arrow;
        int page;
        QString firstThumb;
        int filled;
    };
    // With 13 titles, page p starts at small picture p * 6 + 1 and holds at most six: 1 to 6, 7 to
    // 12, then 13 alone. Each step starts from the page the one before it left, so the order
    // matters; the third and fourth steps cross the end and the beginning.
    const Step steps[] = {
        {"Image7", 1, small(7), 6},  {"Image7", 2, small(13), 1}, {"Image7", 0, small(1), 6},
        {"Image6", 2, small(13), 1}, {"Image6", 1, small(7), 6},  {"Image6", 0, small(1), 6},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        Click(widget(l, QLatin1String(s.arrow)));
        EXPECT_EQ(st().PageIndex, s.page);
        const QStringList t = thumbs(l);
        EXPECT_EQ(t.front(), s.firstThumb);
        // An empty QString equals the entry of an empty slot, so the page with one title counts
        // five of them and 6 - 5 = 1 is filled.
        EXPECT_EQ(6 - t.count(QString()), s.filled);
        EXPECT_TRUE(l->isEnabled());
    }
    EXPECT_EQ(st().PageCount, 3);
}

TEST_F(ThumbnailScreens, OnePageDisablesTheArrowsAndNoPageNeverGoesBelowZero)
{
    Window* l = openKeyword(2); // 6 titles: one page
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(6 - thumbs(l).count(QString()), 6);
    for (const char* arrow : {"Image6", "Image7"}) {
        SCOPED_TRACE(arrow);
        QWidget* a = widget(l, QLatin1String(arrow));
        EXPECT_FALSE(a->isEnabled());
        // A disabled arrow must not light up either when the mouse reaches it.
        MoveOn(a);
        EXPECT_EQ(PictureOf(l, QLatin1String(arrow)), "");
    }
    h->shell->screens().unload(l);

    l = openKeyword(0); // nothing: no page at all
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(st().PageCount, 0);
    EXPECT_EQ(thumbs(l).count(QString()), 6);
    // Only a page count of exactly one disables the arrows on this screen, so with no pages they
    // still answer clicks. Going back from page 0 must not give -1, nor going forward give 1; the
    // back arrow is tried both before and after the forward one.
    for (const char* arrow : {"Image6", "Image7", "Image6"}) {
        SCOPED_TRACE(arrow);
        EXPECT_TRUE(widget(l, QLatin1String(arrow))->isEnabled());
        Click(widget(l, QLatin1String(arrow)));
        EXPECT_EQ(st().PageIndex, 0);
        EXPECT_EQ(thumbs(l).count(QString()), 6);
    }
}

TEST_F(ThumbnailScreens, MovingOntoAThumbnailDarkensTheLitButtonsButNeverTheThumbnails)
{
    Window* l = openKeyword(3);
    ASSERT_NE(l, nullptr);
    MoveOn(widget(l, QStringLiteral("Image7")));
    EXPECT_EQ(PictureOf(l, QStringLiteral("Image7")), "parts/menu/demo_p1.bmp#1");
    // Image5 behaves differently here than on Key1: there its picture is a light that goes out,
    // here it is the thumbnail itself and must survive when the buttons are darkened.
    MoveOn(widget(l, QStringLiteral("Image5"), 0));
    EXPECT_EQ(PictureOf(l, QStringLiteral("Image7")), "");
    EXPECT_EQ(PictureOf(l, QStringLiteral("Image5"), 0), small(20));
    MoveOn(widget(l, QStringLiteral("Image3")));
    EXPECT_EQ(PictureOf(l, QStringLiteral("Image3")), "parts/menu/icon_p1.bmp#0");
    MoveOn(widget(l, QStringLiteral("Image5"), 5));
    EXPECT_EQ(PictureOf(l, QStringLiteral("Image3")), "");
    MoveOn(widget(l, QStringLiteral("Image6")));
    MoveOn(widget(l, QStringLiteral("BasePicture")), QPointF(5, 5));
    EXPECT_EQ(PictureOf(l, QStringLiteral("Image6")), "");
    // Checks a real thumbnail and the placeholder after several rounds of darkening, since either
    // could be wiped by clearing pictures too widely.
    EXPECT_EQ(thumbs(l).front(), small(20));
    EXPECT_EQ(thumbs(l)[1], "parts/menu/demo_p2.bmp");
}

TEST_F(ThumbnailScreens, AThumbnailOpensItsTitleAndTheDetailScreenReturnsToTheSamePage)
{
    Window* l = openKeyword(4);
    ASSERT_NE(l, nullptr);
    Click(widget(l, QStringLiteral("Image6"))); // from the first page to the last
    ASSERT_EQ(st().PageIndex, 2);
    Press(widget(l, QStringLiteral("Image5"), 0), Qt::RightButton);
    settle();
    // Page 2, slot 0 is position 2 * 6 + 0 = 12 in the selection. The list mark gets the same
    // position, and ReturnScreen tells the detail screen where its back button leads.
    EXPECT_EQ(st().CurrentTitle, 12);
    EXPECT_EQ(st().ListMarkIndex, 12);
    EXPECT_EQ(st().ReturnScreen, ScreenId::list2);
    Window* view = find(ScreenId::View1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(top(), view);
    EXPECT_EQ(find(ScreenId::list2), nullptr);

    // Stepping the detail screen to a title of another page does not move the page.
    Click(widget(view, QStringLiteral("Image6")));
    // Position 12 is the last of 13, so stepping forward wraps to 0, a title of page 0. The return
    // below must still show page 2.
    EXPECT_EQ(st().CurrentTitle, 0);
    Click(widget(view, QStringLiteral("Image3")));
    settle();
    // Looked up again because the earlier window was gone once the detail screen opened; the old
    // pointer must not be used.
    l = find(ScreenId::list2);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(top(), l);
    EXPECT_EQ(st().PageIndex, 2);
    EXPECT_EQ(thumbs(l), QStringList({small(13), {}, {}, {}, {}, {}}));
    // One play from the first opening and one from the return, as the log was not cleared between
    // them.
    EXPECT_EQ(plays(QStringLiteral("file04.wav")), 2);
}

TEST_F(ThumbnailScreens, ThumbnailPagesWaysOut)
{
    struct Case {
        const char* button;
        ScreenId next;
    };
    for (const Case& c : {Case{"Image3", ScreenId::Key1}, Case{"Image4", ScreenId::Menu}}) {
        SCOPED_TRACE(c.button);
        Window* l = openKeyword(4);
        ASSERT_NE(l, nullptr);
        Click(widget(l, QLatin1String(c.button)));
        settle();
        EXPECT_EQ(find(ScreenId::list2), nullptr);
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->id(), c.next);
        // Clears away whichever screen the button led to, so the next round starts without it.
        h->shell->screens().unload(top());
    }
}

TEST_F(ThumbnailScreens, DemoCatalogueHasItsOwnPlacesAndRestartsTheMusicOnEveryTurn)
{
    Window* d = openDemo(6); // one page
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(PictureOf(d, QStringLiteral("Picture1")), "parts/menu/023.bmp");
    EXPECT_EQ(widget(d, QStringLiteral("Picture1"))->geometry(), QRect(42, 24, 559, 49));
    EXPECT_EQ(widget(d, QStringLiteral("Picture2"))->geometry(), QRect(91, 103, 455, 282));
    EXPECT_EQ(widget(d, QStringLiteral("Image6"))->geometry(), QRect(38, 230, 55, 53));
    EXPECT_EQ(widget(d, QStringLiteral("Image7"))->geometry(), QRect(561, 230, 55, 53));
    EXPECT_EQ(thumbs(d).front(), small(1));
    EXPECT_EQ(thumbs(d).back(), small(6));
    // The narration starts before the screen is enabled.
    const int narration = eventIndex(QStringLiteral("media"), QStringLiteral("file"),
                                     QStringLiteral("parts/WAV/file23.wav"), QStringLiteral("op"),
                                     QStringLiteral("play"));
    const int enabled =
        eventIndex(QStringLiteral("screen"), QStringLiteral("name"), QStringLiteral("DEMO"),
                   QStringLiteral("op"), QStringLiteral("enable"));
    // A missing narration gives -1, which would let the comparison below pass for any logged
    // enable event; this check rules that out first.
    ASSERT_GE(narration, 0);
    EXPECT_GT(enabled, narration);

    // One page, yet both arrows act: the same page again and the music from its start.
    for (const char* arrow : {"Image7", "Image6"}) {
        SCOPED_TRACE(arrow);
        // Unlike list2, the demonstration catalogue keeps its arrows enabled on a single page.
        EXPECT_TRUE(widget(d, QLatin1String(arrow))->isEnabled());
        const int before = plays(QStringLiteral("bgm3.wav"));
        Click(widget(d, QLatin1String(arrow)));
        EXPECT_EQ(st().PageIndex, 0);
        EXPECT_EQ(plays(QStringLiteral("bgm3.wav")), before + 1);
        // The music must be the last media line, so the click sound comes before it and no
        // narration follows.
        EXPECT_EQ(media().last(), "MM2 play parts/WAV/bgm3.wav");
        EXPECT_EQ(thumbs(d).back(), small(6));
    }

    // A title opened here comes back here, with the opening narration again.
    Press(widget(d, QStringLiteral("Image5"), 2));
    settle();
    // The page is 0 here, so slot 2 is also position 2 in the selection.
    EXPECT_EQ(st().CurrentTitle, 2);
    EXPECT_EQ(st().ListMarkIndex, 2);
    EXPECT_EQ(st().ReturnScreen, ScreenId::DEMO);
    Window* view = find(ScreenId::View1);
    ASSERT_NE(view, nullptr);
    Click(widget(view, QStringLiteral("Image3")));
    settle();
    d = find(ScreenId::DEMO);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(top(), d);
    EXPECT_EQ(plays(QStringLiteral("file23.wav")), 2);

    // Its back button leads to the main menu.
    Click(widget(d, QStringLiteral("Image3")));
    settle();
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->id(), ScreenId::Menu);
}

TEST_F(ThumbnailScreens, AnEmptyDemoCatalogueStaysOnPageZero)
{
    // With no titles the page count is 0, and both arrows must leave the page at 0 with six empty
    // slots.
    Window* d = openDemo(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(st().PageCount, 0);
    for (const char* arrow : {"Image6", "Image7"}) {
        Click(widget(d, QLatin1String(arrow)));
        EXPECT_EQ(st().PageIndex, 0);
        EXPECT_EQ(thumbs(d).count(QString()), 6);
    }
}

} // namespace
} // namespace ombrix::test
