// The choice by kind of user and a kind's page, driven by mouse events on a test disc.
#include "ThumbnailDisc.h"

#include "app/DiscData.h"

#include <gtest/gtest.h>

namespace ombrix::test {
namespace {

// Drives the User screen, where one of four kinds of user is picked, and the User1 page of that
// kind, with mouse events on a test disc. A click on a kind stores it in UserType, fills the
// selection and opens User1, which takes its pictures from that number; a title line there opens
// View1, which returns through ReturnScreen. CameBack tells User whether to greet or go straight
// to the music. These values live in the shared state and outlast the windows, so openKind resets
// CameBack before it loads User.
class UserTypeScreens : public OnThumbnailDisc {
protected:
    UserTypeScreens() : OnThumbnailDisc("index_u.txt") {}
    // User as the main menu opens it, then a click on kind k: the page it opens.
    Window* openKind(int k)
    {
        // Leaving a kind's page by its back button sets this to 1, and User would then skip its
        // greeting.
        st().CameBack = 0;
        Window* u = h->shell->screens().load(ScreenId::User);
        EXPECT_NE(u, nullptr);
        // A full click is needed, as a press alone picks no kind; the result below is null if the
        // page did not open.
        Click(widget(u, QStringLiteral("Image2"), k));
        settle();
        return find(ScreenId::User1);
    }
    int plays(const QString& wave) const
    {
        return static_cast<int>(h->log.lines(QStringLiteral("media"))
                                    .count(QStringLiteral("MM2 play parts/WAV/") + wave));
    }
};

TEST_F(UserTypeScreens, UserGreetsFromTheMenuAndLightsOneKindAtATime)
{
    Window* u = h->shell->screens().load(ScreenId::User);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(PictureOf(u, QStringLiteral("BasePicture")), "parts/menu/voice_mn.bmp");
    EXPECT_TRUE(u->isEnabled());
    // Asked for without an index, Image2 is a control of its own, apart from the indexed pictures
    // Image2(0) to Image2(3) checked next.
    EXPECT_EQ(u->control(QStringLiteral("Image2")), nullptr); // no ordering guide here
    EXPECT_EQ(widget(u, QStringLiteral("Image2"), 0)->geometry(), QRect(425, 79, 148, 148));
    EXPECT_EQ(widget(u, QStringLiteral("Image2"), 3)->geometry(), QRect(425, 236, 148, 148));
    EXPECT_EQ(plays(QStringLiteral("file29.wav")), 1);
    // The music comes by timer after the greeting, so the clock has to move before it can be
    // counted.
    h->clock.advance(2600);
    EXPECT_EQ(plays(QStringLiteral("bgm3.wav")), 1);

    MoveOn(widget(u, QStringLiteral("Image2"), 1));
    EXPECT_EQ(PictureOf(u, QStringLiteral("Image2"), 1), "parts/menu/voice_p1.bmp#1");
    MoveOn(widget(u, QStringLiteral("Image4")));
    EXPECT_EQ(PictureOf(u, QStringLiteral("Image2"), 1), "");
    EXPECT_EQ(PictureOf(u, QStringLiteral("Image4")), "parts/menu/icon_p1.bmp#1");
    MoveOn(widget(u, QStringLiteral("BasePicture")), QPointF(5, 5));
    EXPECT_EQ(PictureOf(u, QStringLiteral("Image4")), "");

    // A press alone picks nothing: the kinds act on a click.
    Press(widget(u, QStringLiteral("Image2"), 0));
    EXPECT_EQ(top(), u);
}

TEST_F(UserTypeScreens, EachKindSelectsItsTitlesAndOpensItsOwnPage)
{
    struct Case {
        int k;
        int count;
        // The first entry of SelectionList, a slot in the index counted from 0.
        int firstSlot;
    };
    // The top right picture is kind 0; the bottom row holds kinds 1, 2 and 3.
    const Case cases[] = {{0, 3, 0}, {1, 4, 1}, {2, 2, 5}, {3, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        Window* page = openKind(c.k);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(top(), page);
        EXPECT_EQ(find(ScreenId::User), nullptr);
        EXPECT_EQ(st().UserType, c.k);
        EXPECT_EQ(st().SelectionCount, c.count);
        EXPECT_EQ(st().SelectionList[0], c.firstSlot);
        // Kinds count from 0 but their picture files from 1: kind 0 shows voice1.bmp and lights
        // its lines from voice1_b.bmp.
        EXPECT_EQ(PictureOf(page, QStringLiteral("BasePicture")),
                  QStringLiteral("parts/menu/voice%1.bmp").arg(c.k + 1));
        MoveOn(widget(page, QStringLiteral("Image2"), 2));
        EXPECT_EQ(PictureOf(page, QStringLiteral("Image2"), 2),
                  QStringLiteral("parts/menu/voice%1_b.bmp#2").arg(c.k + 1));
        // Music only, from the start.
        EXPECT_EQ(h->log.lines(QStringLiteral("media")).last(), "MM2 play parts/WAV/bgm3.wav");
        // Without this the next round could find the page of the previous kind instead of its own.
        h->shell->screens().unload(page);
    }
}

TEST_F(UserTypeScreens, ATitleLineOpensItsPositionAndTheDetailScreenReturnsToTheSameKind)
{
    Window* page = openKind(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(widget(page, QStringLiteral("Image2"), 1)->geometry(), QRect(333, 349, 214, 24));
    Click(widget(page, QStringLiteral("Image2"), 1));
    settle();
    // The line number is the position in the selection of this kind, which need not be the slot in
    // the index: kind 1 starts at slot 1, yet its first line is position 0.
    EXPECT_EQ(st().CurrentTitle, 1);
    EXPECT_EQ(st().ListMarkIndex, 1);
    EXPECT_EQ(st().ReturnScreen, ScreenId::User1);
    Window* view = find(ScreenId::View1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(find(ScreenId::User1), nullptr);
    Click(widget(view, QStringLiteral("Image3")));
    settle();
    page = find(ScreenId::User1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(top(), page);
    // voice2.bmp belongs to kind 1, so the kind chosen earlier outlived the page that View1
    // replaced, as did its four selected titles.
    EXPECT_EQ(PictureOf(page, QStringLiteral("BasePicture")), "parts/menu/voice2.bmp");
    EXPECT_EQ(st().SelectionCount, 4);
}

TEST_F(UserTypeScreens, ALineBeyondTheSelectionOpensNothing)
{
    Window* page = openKind(2); // two titles
    ASSERT_NE(page, nullptr);
    h->log.clear();
    Click(widget(page, QStringLiteral("Image2"), 2));
    settle();
    EXPECT_EQ(top(), page);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(find(ScreenId::View1), nullptr);
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).filter(QStringLiteral("pi.wav")).isEmpty());
}

TEST_F(UserTypeScreens, BackFromAKindsPageSkipsTheGreeting)
{
    Window* page = openKind(3);
    ASSERT_NE(page, nullptr);
    // Removes the greeting played when openKind first loaded User, so the counts below cover the
    // way back alone.
    h->log.clear();
    Click(widget(page, QStringLiteral("Image3")));
    settle();
    EXPECT_EQ(st().CameBack, 1);
    Window* u = find(ScreenId::User);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(top(), u);
    EXPECT_EQ(plays(QStringLiteral("file29.wav")), 0);
    // Counted without moving the clock: with no greeting to wait for, the music starts at once.
    EXPECT_EQ(plays(QStringLiteral("bgm3.wav")), 1);
    // Neither way out changes the cursor.
    EXPECT_TRUE(h->log.lines(QStringLiteral("cursor")).isEmpty());
}

TEST_F(UserTypeScreens, BackAndMenuLeadToTheMenuWithoutABusyCursor)
{
    struct Case {
        ScreenId screen;
        const char* button;
    };
    // Image3 of User1 is left out because it leads back to User, not to the menu.
    const Case cases[] = {
        {ScreenId::User, "Image3"}, {ScreenId::User, "Image4"}, {ScreenId::User1, "Image4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Window* w = h->shell->screens().load(c.screen);
        ASSERT_NE(w, nullptr);
        h->log.clear();
        Click(widget(w, QLatin1String(c.button)));
        settle();
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->id(), ScreenId::Menu);
        EXPECT_EQ(find(c.screen), nullptr);
        // Here the screen is disabled on the way out, and still the cursor must stay as it was.
        EXPECT_TRUE(h->log.lines(QStringLiteral("screen"))
                        .contains(ScreenName(c.screen) + QStringLiteral(" disable")));
        EXPECT_TRUE(h->log.lines(QStringLiteral("cursor")).isEmpty());
        h->shell->screens().unload(ScreenId::Menu);
    }
}

TEST_F(UserTypeScreens, AKindOutsideTheFourLoadsNoPageOfItsOwn)
{
    // The kinds run from 0 to 3, so 4 is the first number without pictures. The page must still
    // load and be enabled, with no background and with lines that do not light.
    st().UserType = 4;
    Window* page = h->shell->screens().load(ScreenId::User1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PictureOf(page, QStringLiteral("BasePicture")), "");
    MoveOn(widget(page, QStringLiteral("Image2"), 0));
    EXPECT_EQ(PictureOf(page, QStringLiteral("Image2"), 0), "");
    EXPECT_TRUE(page->isEnabled());
}

} // namespace
} // namespace ombrix::test
