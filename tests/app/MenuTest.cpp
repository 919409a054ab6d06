// The main menu on a small disc: its sounds, its buttons and their hand-over steps.
#include "support/Harness.h"
#include "app/automation/SyntheticInput.h"
#include "support/PlainScreen.h"

#include "app/Ending.h"
#include "app/Screen.h"
#include "app/SoundCue.h"
#include "platform/MediaPlayer.h"

#include <QCloseEvent>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;
using namespace ombrix::input;

// Drives the main menu through a full shell on a prepared disc: each test loads the menu by its
// id, usually sends it synthetic mouse, key or close events, and then reads the shared AppState,
// the loaded screens, the recorded log, the dialogs or the exit code. Target screens such as
// Junle1 are replaced by plain stubs, or by factories that build nothing. A hand-over can unload
// the menu, so menu() looks it up anew for each use and gives null once it is gone.
class MenuTest : public ::testing::Test {
protected:
    // The sound window is loaded here because the tests that end the program check that it is
    // gone; without this step a null soundWindow() would prove nothing.
    void SetUp() override
    {
        disc.menuSet();
        h = std::make_unique<Harness>(disc);
        h->shell->loadSoundWindow();
    }
    Screen* menu() { return dynamic_cast<Screen*>(h->shell->screens().find(ScreenId::Menu)); }
    Screen* loadMenu() { return dynamic_cast<Screen*>(h->shell->screens().load(ScreenId::Menu)); }
    // To be called before the press that hands over; the id is captured by value because the
    // factory runs after this call has returned.
    void stub(ScreenId id)
    {
        h->shell->screens().addFactory(id, [id](Shell& s) { return new Plain(s, id); });
    }
    // A screen this program does not have (yet).
    void absent(ScreenId id)
    {
        h->shell->screens().addFactory(id, [](Shell&) -> Window* { return nullptr; });
    }
    // An index of -1 stands for a control that has no index. The menu must be loaded, as the
    // result of menu() is used unchecked.
    QWidget* w(const char* name, int i = -1) { return menu()->control(name, i)->widget(); }
    AppState& st() { return h->shell->state; }
    TestDisc disc;
    std::unique_ptr<Harness> h;
};

TEST_F(MenuTest, GreetsOnTheFirstVisitOnly)
{
    ASSERT_NE(loadMenu(), nullptr);
    EXPECT_EQ(st().NarrationName, QStringLiteral("file01"));
    EXPECT_EQ(st().MusicName, QStringLiteral("bgm1"));
    EXPECT_EQ(st().MenuVisits, 1);
    EXPECT_TRUE(menu()->isEnabled());
    // Only the screen goes. The visit count is kept in the shell's state, so the second load finds
    // 1 there and speaks file31 instead of file01.
    h->shell->screens().unload(ScreenId::Menu);
    ASSERT_NE(loadMenu(), nullptr);
    EXPECT_EQ(st().NarrationName, QStringLiteral("file31"));
    EXPECT_EQ(st().MenuVisits, 2);
    // The clock has not been advanced, so bgm1 is named in the state but has not been played yet
    // and must not appear in this list.
    const QStringList plays = h->log.lines(QStringLiteral("media")).filter(" play ");
    EXPECT_EQ(plays,
              (QStringList{"MM2 play parts/WAV/file01.wav", "MM2 play parts/WAV/file31.wav"}));
}

TEST_F(MenuTest, HoverCellsOfEveryButton)
{
    ASSERT_NE(loadMenu(), nullptr);
    // The number after # is the cell of the strip: Image3 with index 2 shows cell 2 of
    // menu_p1.bmp, while the unindexed Image2 and Image1 show cells 1 and 2 of their own icon
    // strips.
    const struct {
        const char* name;
        int index;
        const char* picture;
    } cases[] = {
        {"Image3", 0, "parts/menu/menu_p1.bmp#0"},  {"Image3", 2, "parts/menu/menu_p1.bmp#2"},
        {"Image4", 0, "parts/menu/menu_p2.bmp#0"},  {"Image4", 4, "parts/menu/menu_p2.bmp#4"},
        {"Image2", -1, "parts/menu/icon_p2.bmp#1"}, {"Image1", -1, "parts/menu/icon_p1.bmp#2"},
    };
    // The mouse goes from one button to the next with no reset between, so a count of one also
    // shows that the button before went dark.
    for (const auto& c : cases) {
        MoveOn(w(c.name, c.index));
        int lit = 0;
        for (const auto& ctl : menu()->controls())
            if (ctl->as<ImageButton>() && ctl->as<ImageButton>()->hasPicture())
                lit++;
        EXPECT_EQ(menu()->control(c.name, c.index)->as<ImageButton>()->pictureName(),
                  QString::fromLatin1(c.picture));
        EXPECT_EQ(lit, 1) << c.name << c.index;
    }
    MoveOn(menu()->basePicture(), QPointF(5, 5));
    EXPECT_FALSE(menu()->control("Image1")->as<ImageButton>()->hasPicture());
}

TEST_F(MenuTest, LargeButtonsLoadTheirIndexOnAnyMouseButton)
{
    // The two files differ in their counts, so BrowseCount tells which one a button has read.
    disc.indexFile(QStringLiteral("index_j.txt"), 7);
    disc.indexFile(QStringLiteral("index_q.txt"), 4);
    stub(ScreenId::Junle1);
    absent(ScreenId::Quiz0);
    ASSERT_NE(loadMenu(), nullptr);
    Press(w("Image3", 0), Qt::RightButton);
    EXPECT_EQ(st().BrowseCount, 7);
    EXPECT_EQ(menu(), nullptr); // unloaded
    EXPECT_EQ(h->shell->screens().topVisible()->id(), ScreenId::Junle1);
    EXPECT_FALSE(h->shell->isBusy());

    // Quiz0 does not exist here: the menu completes its steps and stays usable.
    h->shell->screens().unload(ScreenId::Junle1);
    ASSERT_NE(loadMenu(), nullptr);
    Press(w("Image3", 2));
    EXPECT_EQ(st().BrowseCount, 4);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_FALSE(h->shell->isBusy());
    // A screen that cannot be built is passed over silently, unlike a missing index file, which
    // brings up a message.
    EXPECT_TRUE(h->dialogs.shown.empty());
}

TEST_F(MenuTest, AMissingIndexFileSaysSoAndKeepsTheMenu)
{
    stub(ScreenId::Key1);
    ASSERT_NE(loadMenu(), nullptr);
    Press(w("Image3", 1));
    ASSERT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_EQ(h->dialogs.shown[0].text,
              QStringLiteral("セットアップしてからやりなおしてください！"));
    EXPECT_EQ(h->shell->screens().find(ScreenId::Key1), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_FALSE(h->shell->isBusy());
}

TEST_F(MenuTest, SmallIconsHandOverTheirState)
{
    disc.indexFile(QStringLiteral("index_d.txt"), 13);
    disc.indexFile(QStringLiteral("index_u.txt"), 2);
    for (ScreenId id : {ScreenId::DEMO, ScreenId::JO, ScreenId::User})
        stub(id);
    // Must be set before a video button is pressed, as the video path begins with it: /cd and
    // \mpeg\tolvi01.mpg give /cd\mpeg\tolvi01.mpg, backslashes kept.
    st().CdDrive = QStringLiteral("/cd");

    ASSERT_NE(loadMenu(), nullptr);
    Press(w("Image4", 0));
    EXPECT_EQ(st().SelectionCount, 13);
    // 13 entries give 3 pages, and the page index starts at 0. No entries give 0 pages, as the
    // empty index test checks.
    EXPECT_EQ(st().PageCount, 3);
    EXPECT_EQ(st().PageIndex, 0);
    EXPECT_EQ(st().HeaderPicture, QStringLiteral("023.bmp"));
    EXPECT_EQ(menu(), nullptr);
    h->shell->screens().unload(ScreenId::DEMO);

    // The videos and the game keep the menu loaded, hidden and disabled.
    ASSERT_NE(loadMenu(), nullptr);
    Press(w("Image4", 2));
    EXPECT_EQ(st().MediaEntry, 2);
    EXPECT_EQ(st().VideoFile, QStringLiteral("/cd\\mpeg\\tolvi01.mpg"));
    EXPECT_EQ(st().MediaCaller, QStringLiteral("MENU"));
    ASSERT_NE(menu(), nullptr);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_FALSE(menu()->isEnabled());
    // Coming back is done by hand: the media screen goes, then the menu is shown and enabled
    // again, since a disabled screen ignores the next press.
    h->shell->screens().unload(ScreenId::JO);
    menu()->showScreen();
    menu()->setScreenEnabled(true);
    Press(w("Image4", 1));
    EXPECT_EQ(st().VideoFile, QStringLiteral("/cd\\mpeg\\tolvi03.mpg"));
    h->shell->screens().unload(ScreenId::JO);
    // A marker value: button 3 sets MediaEntry but must leave the path alone, whereas buttons 1
    // and 2 write it.
    st().VideoFile = QStringLiteral("kept");
    menu()->showScreen();
    menu()->setScreenEnabled(true);
    Press(w("Image4", 3));
    EXPECT_EQ(st().MediaEntry, 3);
    EXPECT_EQ(st().VideoFile, QStringLiteral("kept"));
    h->shell->screens().unload(ScreenId::JO);
    EXPECT_EQ(st().MenuVisits, 2); // coming back is no new visit

    menu()->showScreen();
    menu()->setScreenEnabled(true);
    st().CameBack = 1;
    Press(w("Image4", 4));
    EXPECT_EQ(st().CameBack, 0);
    EXPECT_EQ(st().BrowseCount, 2);
}

TEST_F(MenuTest, AnEmptyDemoIndexGivesNoPages)
{
    disc.indexFile(QStringLiteral("index_d.txt"), 0);
    stub(ScreenId::DEMO);
    ASSERT_NE(loadMenu(), nullptr);
    // A stale count, so that the 0 below has to be written by the press and is not just a starting
    // value.
    st().PageCount = 9;
    Press(w("Image4", 0));
    EXPECT_EQ(st().SelectionCount, 0);
    EXPECT_EQ(st().PageCount, 0);
}

TEST_F(MenuTest, OrderGuideRecordsTheMenuToComeBackTo)
{
    stub(ScreenId::HANBAI);
    ASSERT_NE(loadMenu(), nullptr);
    Click(w("Image2"));
    EXPECT_EQ(st().OrderReturnScreen, ScreenId::Menu);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(h->shell->screens().topVisible()->id(), ScreenId::HANBAI);
}

TEST_F(MenuTest, ALoadFailureSaysSoClicksAndUnloads)
{
    disc.remove(QStringLiteral("parts/menu/MENU_B1.BMP"));
    EXPECT_EQ(loadMenu(), nullptr);
    ASSERT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_EQ(h->dialogs.shown[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).contains("simple play parts/WAV/pi.wav"));
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(MenuTest, OnlyAltF4Ends)
{
    ASSERT_NE(loadMenu(), nullptr);
    // The modifiers must match exactly: Shift or Control added to Alt+F4 is refused just like a
    // missing Alt.
    const std::pair<int, Qt::KeyboardModifiers> ignored[] = {
        {Qt::Key_F4, Qt::NoModifier},
        {Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_F4, Qt::AltModifier | Qt::ControlModifier},
        {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_F3, Qt::AltModifier}};
    for (const auto& [key, mods] : ignored) {
        Key(menu(), key, mods);
        ASSERT_NE(menu(), nullptr) << key;
        EXPECT_EQ(h->shell->screens().find(ScreenId::ENDing), nullptr);
    }
    h->clock.advance(3500); // the music has started
    Key(menu(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(h->shell->soundWindow(), nullptr);
    ASSERT_NE(h->shell->screens().find(ScreenId::ENDing), nullptr);
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).contains("MM2 stop parts/WAV/bgm1.wav"));
    // The ending screen stays for 3000 ms: at 2999 no exit code is set, and one more millisecond
    // sets it to 0.
    h->clock.advance(2999);
    EXPECT_FALSE(h->exitCode.has_value());
    h->clock.advance(1);
    EXPECT_EQ(h->exitCode, 0);
    EXPECT_EQ(h->shell->screens().find(ScreenId::ENDing), nullptr);
}

TEST_F(MenuTest, TheDesktopsCloseRequestIsAltF4)
{
    ASSERT_NE(loadMenu(), nullptr);
    h->clock.advance(3500); // the music has started
    // Hidden and disabled behind a media screen, the menu does not answer it.
    stub(ScreenId::JO);
    Press(w("Image4", 1));
    ASSERT_NE(menu(), nullptr);
    // A QCloseEvent starts out accepted, so finding it not accepted shows that the menu refused
    // it.
    QCloseEvent ignored;
    QApplication::sendEvent(menu(), &ignored);
    EXPECT_FALSE(ignored.isAccepted());
    EXPECT_EQ(h->shell->screens().find(ScreenId::ENDing), nullptr);
    h->shell->screens().unload(ScreenId::JO);
    menu()->showScreen();
    menu()->setScreenEnabled(true);

    QCloseEvent close;
    QApplication::sendEvent(menu(), &close);
    EXPECT_FALSE(close.isAccepted()); // the window itself is never simply closed
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(h->shell->soundWindow(), nullptr);
    ASSERT_NE(h->shell->screens().find(ScreenId::ENDing), nullptr);
    h->clock.advance(3000);
    EXPECT_EQ(h->exitCode, 0);
}

TEST_F(MenuTest, TheEndButtonEndsWithoutAsking)
{
    ASSERT_NE(loadMenu(), nullptr);
    Click(w("Image1"));
    EXPECT_EQ(menu(), nullptr);
    auto* ending = dynamic_cast<Screen*>(h->shell->screens().find(ScreenId::ENDing));
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->basePicture()->pictureName(), QStringLiteral("parts/menu/end.bmp"));
    // Its canvas sits three pixels above the centred place.
    const QSize display = ending->size();
    // On a display 600 high this is (600 - 480) / 2 - 3 = 57.
    EXPECT_EQ(ending->basePicture()->y(), (display.height() - 480) / 2 - 3);
    h->clock.advance(3000);
    EXPECT_EQ(h->exitCode, 0);
    EXPECT_TRUE(h->dialogs.shown.empty());
}
