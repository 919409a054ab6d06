// The media intro, the video player, the demonstration screens and RunAndWait on a small
// test disc: real programs (shell scripts) and a real video file, virtual time, silent
// players. The main menu and the title page stand in as plain screens.
#include "support/Harness.h"
#include "app/automation/SyntheticInput.h"
#include "support/PlainScreen.h"

#include "app/RunAndWait.h"
#include "app/Texts.h"
#include "platform/media/MediaBar.h"
#include "screens/detail/AVI.h"
#include "screens/detail/Demosetu.h"
#include "screens/detail/JO.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace ombrix::test {
using namespace ombrix::input;
namespace {

// Writes the file and adds the execute permission to those it already has, since a script without
// it cannot be started. The garbage file gets it too, so that its start fails because of its
// content and not because of its permissions.
void Executable(TestDisc& disc, const QString& rel, const QByteArray& body)
{
    const QString p = disc.write(rel, body);
    QFile::setPermissions(p, QFile::permissions(p) | QFile::ExeOwner | QFile::ExeUser);
}

// Runs the intro, player and demonstration screens with real child processes and a virtual clock,
// and judges them by the event log, the dialogs and the screen left on top. A test first puts up a
// hidden caller, then fills in the AppState fields that name the program, the video and the
// caller, and then opens the screen, which works from those fields. Ending a screen must bring
// that same caller back, shown and enabled. Cases in a loop unload their screens and settle before
// the next one starts.
class MediaScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString video = QStringLiteral(OMBRIX_SAMPLE_DISC "/mpeg/tolvi03.mpg");
        // Skipping in SetUp also skips the test body, so no test runs with the harness still null.
        if (!QFileInfo::exists(video))
            GTEST_SKIP() << "no sample disc at " OMBRIX_SAMPLE_DISC;
        disc.menuSet();
        for (const char* p : {"PRE_DEMO.bmp", "DEMO_i.bmp", "DEMO_a.bmp", "ZEN_int.bmp",
                              "ZEN_FUR.bmp", "ZEN_itu.bmp"})
            disc.picture(QStringLiteral("parts/menu/") + QLatin1String(p), 640, 480);
        disc.picture(QStringLiteral("parts/menu/startb.bmp"), 124, 43, Qt::red);
        for (const char* w : {"file24", "file25", "file26", "bgm4b"})
            disc.wave(QStringLiteral("parts/WAV/%1.wav").arg(QLatin1String(w)), 2000);
        // One 10 s video under the spellings the player tells apart.
        for (const char* name : {"mpeg/tolvi03.mpg", "demo/clip.avi", "demo/CLIP.AVI"}) {
            // QFile::copy creates no directories, so the target's folder has to be there first.
            QDir().mkpath(QFileInfo(QDir(disc.root()).filePath(QLatin1String(name))).path());
            QFile::copy(video, QDir(disc.root()).filePath(QLatin1String(name)));
        }
        // The 0.4 s are real time and leave room for the 150 ms timer that acts while the game
        // runs.
        Executable(disc, QStringLiteral("game/gamerobo.exe"), "#!/bin/sh\nsleep 0.4\nexit 0\n");
        Executable(disc, QStringLiteral("demo/ok.exe"), "#!/bin/sh\nexit 0\n");
        Executable(disc, QStringLiteral("demo/fails.exe"), "#!/bin/sh\nexit 1\n");
        Executable(disc, QStringLiteral("demo/garbage.exe"), "no program at all\n");
        // A program that would run, placed outside the demo folder: when a test sees it refused,
        // the path is the reason and not the file.
        Executable(disc, QStringLiteral("outside.exe"), "#!/bin/sh\nexit 0\n");
        disc.picture(QStringLiteral("outside.avi"), 4, 4);

        h = std::make_unique<Harness>(disc);
        h->shell->loadSoundWindow();
        // Replaces the two callers before a screen is loaded. The id is captured by value because
        // the factory runs after the loop variable is gone.
        for (ScreenId id : {ScreenId::Menu, ScreenId::View1})
            h->shell->screens().addFactory(id, [id](Shell& s) { return new Plain(s, id); });
    }
    AppState& st() { return h->shell->state; }
    Screens& screens() { return h->shell->screens(); }
    Window* top() { return screens().topVisible(); }
    // Carries out pending deletions now, so that a lookup afterwards finds closed screens gone.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // A caller as the menu and the title page leave it: loaded, hidden and disabled.
    Window* hiddenCaller(ScreenId id)
    {
        Window* w = screens().load(id);
        w->setScreenEnabled(false);
        w->hideScreen();
        return w;
    }
    QWidget* widget(Window* w, const char* name)
    {
        return w->control(QLatin1String(name))->widget();
    }
    // Design coordinates, which the layout checks compare, and not the widget's own geometry.
    QRectF rect(Window* w, const char* name)
    {
        return w->control(QLatin1String(name))->designRect();
    }
    // Load and show, as the openers do.
    Window* open(ScreenId id)
    {
        // A screen that cannot load gives null. It is passed on without being shown, so callers
        // check the result.
        Window* w = screens().load(id);
        if (w)
            w->showScreen();
        return w;
    }
    // Keeps the order of the events and writes them as operation and path, such as "start
    // demo/ok.exe", so that a test can compare the whole course of a run.
    QStringList processOps()
    {
        QStringList out;
        for (const QJsonObject& o : h->log.events)
            if (o[QStringLiteral("ev")].toString() == QLatin1String("process"))
                out << o[QStringLiteral("op")].toString() + QLatin1Char(' ') +
                           o[QStringLiteral("path")].toString();
        return out;
    }
    // Looks through the log since its last clear; a test that wants to know about one step clears
    // the log before it.
    bool played(const QString& wave)
    {
        return h->log.lines(QStringLiteral("media"))
            .contains(QStringLiteral("MM2 play parts/WAV/%1.wav").arg(wave));
    }

    TestDisc disc;
    std::unique_ptr<Harness> h;
};

TEST_F(MediaScreens, JoShowsTheEntrysPictureAndNarrationAndGoesBackToTheMenu)
{
    struct Case {
        int entry;
        const char* picture;
        const char* narration;
        const char* button;
    };
    for (const Case& c :
         {Case{1, "ZEN_int.bmp", "file24", "Image3"}, Case{2, "ZEN_FUR.bmp", "file25", "Image4"},
          Case{3, "ZEN_itu.bmp", "file26", "Image3"}}) {
        SCOPED_TRACE(c.entry);
        Window* menu = hiddenCaller(ScreenId::Menu);
        // Has to be set before the screen opens, since it selects the picture and the narration.
        st().MediaEntry = static_cast<qint16>(c.entry);
        Window* jo = open(ScreenId::JO);
        ASSERT_NE(jo, nullptr);
        EXPECT_TRUE(jo->isEnabled());
        EXPECT_EQ(static_cast<Screen*>(jo)->basePicture()->pictureName(),
                  QStringLiteral("parts/menu/") + c.picture);
        EXPECT_TRUE(played(QLatin1String(c.narration)));
        // The narration is not followed by music here, unlike after the return to the menu.
        EXPECT_EQ(st().MusicName, QString());
        // The start button lights with the holder's picture.
        MoveOn(widget(jo, "Image5"));
        EXPECT_EQ(jo->control(QStringLiteral("Image5"))->as<ImageButton>()->pictureName(),
                  QStringLiteral("parts/menu/startb.bmp"));
        // From here on the log holds just the way back, so the positions compared below belong to
        // it.
        h->log.clear();
        Click(widget(jo, c.button));
        settle();
        EXPECT_EQ(top(), menu);
        EXPECT_TRUE(menu->isEnabled());
        EXPECT_EQ(screens().find(ScreenId::JO), nullptr);
        const QStringList media = h->log.lines(QStringLiteral("media"));
        EXPECT_EQ(media.indexOf("MM1 play parts/WAV/pi.wav") <
                      media.indexOf("MM2 play parts/WAV/file31.wav"),
                  true);
        // Time for the menu's narration to end, after which its music starts.
        h->clock.advance(2000);
        EXPECT_TRUE(played(QStringLiteral("bgm1")));
        screens().unloadAll();
        settle();
    }
}

TEST_F(MediaScreens, AVideoPlayerThatCannotComeUpLeavesTheMenuShown)
{
    // The player's picture is damaged: it cannot load. The intro says so and goes back to
    // the menu instead of leaving nothing on the display.
    disc.write(QStringLiteral("parts/menu/PRE_DEMO.bmp"), "not a picture");
    Window* menu = hiddenCaller(ScreenId::Menu);
    st().MediaEntry = 1;
    // Paths in the state use backslashes after the disc's root; the log shows the same file
    // relative to the root and with forward slashes.
    st().VideoFile = disc.root() + QStringLiteral("\\mpeg\\tolvi03.mpg");
    st().MediaCaller = QStringLiteral("MENU");
    Window* jo = open(ScreenId::JO);
    ASSERT_NE(jo, nullptr);
    // Leaves the dialog raised by the press as the one to be counted.
    h->dialogs.shown.clear();
    Press(widget(jo, "Image5"));
    settle();
    ASSERT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_EQ(h->dialogs.shown.front().text, SetupMessage);
    EXPECT_EQ(screens().find(ScreenId::AVI), nullptr);
    EXPECT_EQ(screens().find(ScreenId::JO), nullptr);
    // The caller that was hidden before, not a second menu.
    EXPECT_EQ(top(), menu);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(h->shell->isBusy());
    // The return is a full one: the menu speaks as it does after the back button.
    EXPECT_TRUE(played(QStringLiteral("file31")));
}

TEST_F(MediaScreens, TheGameRunsBehindTheBackdropAndEscapeBringsTheMenuForward)
{
    Window* menu = hiddenCaller(ScreenId::Menu);
    st().MediaEntry = 3;
    Window* jo = open(ScreenId::JO);
    ASSERT_NE(jo, nullptr);
    bool sawBackdrop = false;
    bool joHidden = false;
    bool menuDisabled = false;
    // While the game runs: Escape on the backdrop.
    QTimer::singleShot(150, [&] {
        // Runs inside the Press below, which does not return until the game has ended but still
        // lets timers fire. The locals captured by reference are therefore alive. If the backdrop
        // were missing, the flags would stay false and the checks after the press would fail.
        Window* dummy = screens().find(ScreenId::Dummy);
        sawBackdrop = dummy && dummy->isVisible();
        joHidden = !jo->isVisible();
        if (dummy) {
            Key(dummy, Qt::Key_Tab); // other keys do nothing
            Key(dummy, Qt::Key_Escape);
        }
        // Escape shows the menu but leaves it disabled, so nothing can be chosen there while the
        // game is still running.
        menuDisabled = menu->isVisible() && !menu->isEnabled();
    });
    h->log.clear();
    Press(widget(jo, "Image5"));
    settle();
    EXPECT_TRUE(sawBackdrop);
    EXPECT_TRUE(joHidden);
    EXPECT_TRUE(menuDisabled);
    // Both events are logged by the time the press returns, so the start and the end lie within
    // that one call.
    EXPECT_EQ(processOps(), (QStringList{"start game/gamerobo.exe", "end game/gamerobo.exe"}));
    EXPECT_EQ(st().LaunchedExitStatus, 0u);
    EXPECT_GT(st().LaunchedProcessId, 0);
    // The backdrop came back for the end of the wait and went again; the menu is back, silent.
    const QStringList screenOps = h->log.lines(QStringLiteral("screen"));
    // One load covers the start of the game and one the end of the wait, since Escape took the
    // first backdrop away in between.
    EXPECT_EQ(screenOps.count("Dummy load"), 2);
    EXPECT_EQ(screenOps.count("Dummy unload"), 2);
    // The menu is ready before the last backdrop goes, so there is no moment without a usable
    // screen.
    EXPECT_LT(screenOps.indexOf("Menu enable"), screenOps.lastIndexOf("Dummy unload"));
    EXPECT_EQ(top(), menu);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(screens().find(ScreenId::JO), nullptr);
    // Coming back from the game brings no narration, unlike the back buttons and the failed
    // player.
    EXPECT_FALSE(played(QStringLiteral("file31")));
    EXPECT_FALSE(h->shell->isBusy());
}

TEST_F(MediaScreens, TheIntroWaitsThreeAndAHalfSecondsWithThePictureOfItsKind)
{
    struct Case {
        const char* kind;
        const char* picture;
    };
    for (const Case& c :
         {Case{"I", "DEMO_i.bmp"}, Case{"A", "DEMO_a.bmp"}, Case{"V", "DEMO_a.bmp"}}) {
        SCOPED_TRACE(c.kind);
        hiddenCaller(ScreenId::View1);
        st().ActiveDemoKind = QLatin1String(c.kind);
        st().DemoReturnScreen = ScreenId::View1;
        // Program and video are both set for each kind, so the kind alone decides which of them is
        // used.
        st().DemoProgram = disc.root() + QStringLiteral("\\demo\\ok.exe");
        st().VideoFile = disc.root() + QStringLiteral("\\demo\\clip.avi");
        st().MediaCaller = QStringLiteral("VIEW1");
        open(ScreenId::Dummy);
        Window* intro = open(ScreenId::Demosetu);
        ASSERT_NE(intro, nullptr);
        EXPECT_FALSE(intro->isEnabled()); // it takes no input
        EXPECT_EQ(static_cast<Screen*>(intro)->basePicture()->pictureName(),
                  QStringLiteral("parts/menu/") + c.picture);
        h->log.clear();
        // One millisecond short of the wait nothing may have started; the single millisecond added
        // below then reaches it exactly.
        h->clock.advance(Demosetu::IntroMs - 1);
        EXPECT_TRUE(processOps().isEmpty());
        EXPECT_TRUE(h->log.lines(QStringLiteral("media")).filter(QStringLiteral("AVI")).isEmpty());
        h->clock.advance(1);
        settle();
        if (QLatin1String(c.kind) == QLatin1String("V")) {
            EXPECT_EQ(top()->id(), ScreenId::AVI);
            EXPECT_TRUE(h->log.lines(QStringLiteral("media")).contains("AVI open demo/clip.avi"));
        } else {
            // The program's end is already logged, so the wait for it took place while the clock
            // was being advanced.
            EXPECT_EQ(processOps(), (QStringList{"start demo/ok.exe", "end demo/ok.exe"}));
            EXPECT_EQ(top()->id(), ScreenId::View1);
        }
        EXPECT_EQ(screens().find(ScreenId::Demosetu), nullptr);
        EXPECT_EQ(screens().find(ScreenId::Dummy), nullptr);
        screens().unloadAll();
        settle();
    }
}

TEST_F(MediaScreens, EveryWayADemonstrationEndsBringsTheTitlePageBack)
{
    struct Case {
        const char* kind;
        const char* name;
        bool message;
        const char* process; // the trace's process events
    };
    // Expected course of each attempt. A program that runs and returns 1 counts as a normal end
    // without a message; a message belongs to what cannot be started. The paths with .. lead to
    // files that exist on the disc, yet they are refused for leaving the demo folder, even for the
    // game that may run from elsewhere. The video case logs no process event.
    const Case cases[] = {
        {"A", "ok", false, "start demo/ok.exe,end demo/ok.exe"},
        {"I", "fails", false, "start demo/fails.exe,end demo/fails.exe"},
        {"A", "missing", true, "fail demo/missing.exe"},
        {"A", "garbage", true, "fail demo/garbage.exe"},
        {"A", "..\\outside", true, "fail demo/../outside.exe"},
        {"A", "..\\game\\gamerobo", true, "fail demo/../game/gamerobo.exe"},
        {"V", "..\\outside.avi", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window* view = hiddenCaller(ScreenId::View1);
        st().ActiveDemoKind = QLatin1String(c.kind);
        st().DemoReturnScreen = ScreenId::View1;
        // Programs get .exe added, so "ok" becomes \demo\ok.exe, while the video uses the name as
        // it stands and brings its own extension.
        st().DemoProgram =
            disc.root() + QStringLiteral("\\demo\\") + c.name + QStringLiteral(".exe");
        st().VideoFile = disc.root() + QStringLiteral("\\demo\\") + c.name;
        st().MediaCaller = QStringLiteral("VIEW1");
        open(ScreenId::Dummy);
        open(ScreenId::Demosetu);
        // Cleared after the intro is up, so the process events and the sound checked below come
        // from the end of the demonstration.
        h->log.clear();
        h->dialogs.shown.clear();
        h->clock.advance(Demosetu::IntroMs);
        settle();
        const QString process = processOps().join(QLatin1Char(','));
        EXPECT_EQ(process, QLatin1String(c.process));
        // One message at most, even where the start was refused and the title page had to be
        // brought back.
        EXPECT_EQ(h->dialogs.shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(h->dialogs.shown.front().text, CannotStartMessage);
        }
        EXPECT_EQ(top(), view);
        EXPECT_TRUE(view->isEnabled());
        EXPECT_TRUE(played(QStringLiteral("bgm4b")));
        EXPECT_EQ(screens().find(ScreenId::Demosetu), nullptr);
        EXPECT_EQ(screens().find(ScreenId::Dummy), nullptr);
        // The program's own exit status reaches the state, although the screens treat this end
        // like a success.
        if (QLatin1String(c.name) == QLatin1String("fails")) {
            EXPECT_EQ(st().LaunchedExitStatus, 1u);
        }
        screens().unloadAll();
        settle();
    }
}

TEST_F(MediaScreens, TheVideoAreaShowsOnceTheVideoRunsAtTheWidthOfItsName)
{
    struct Case {
        const char* file;
        double left;
        double width;
    };
    // The three files are copies of one video, so the width follows from the name alone, and the
    // case of its letters counts: clip.avi gives 324, CLIP.AVI 356. The left edge centres it on
    // 640: (640 - 324) / 2 = 158 and (640 - 356) / 2 = 142.
    for (const Case& c : {Case{"\\demo\\clip.avi", 158, 324}, Case{"\\demo\\CLIP.AVI", 142, 356},
                          Case{"\\mpeg\\tolvi03.mpg", 142, 356}}) {
        SCOPED_TRACE(c.file);
        hiddenCaller(ScreenId::Menu);
        st().VideoFile = disc.root() + QLatin1String(c.file);
        st().MediaCaller = QStringLiteral("MENU");
        auto* avi = dynamic_cast<AVI*>(open(ScreenId::AVI));
        ASSERT_NE(avi, nullptr);
        EXPECT_TRUE(avi->isEnabled());
        // The player is loaded and enabled but parked below the 480 pixel high display until the
        // video is found running.
        EXPECT_EQ(avi->baseControl().designRect().top(), AVI::HiddenTop);
        EXPECT_GT(avi->basePicture()->y(), 480);
        // The width is already settled while the area is out of sight.
        EXPECT_EQ(rect(avi, "Picture1").width(), c.width);
        h->clock.advance(AVI::StartCheckMs);
        EXPECT_EQ(avi->baseControl().designRect().top(), 0);
        // The video spans 72 to 316, and the bar of the same width starts 4 pixels below it at
        // 320.
        EXPECT_EQ(rect(avi, "Picture1"), QRectF(c.left, 72, c.width, 244));
        EXPECT_EQ(rect(avi, "MMControl2"), QRectF(c.left, 320, c.width, 30));
        EXPECT_EQ(widget(avi, "Picture1")->x(), static_cast<int>(c.left));
        EXPECT_EQ(avi->player()->videoWindow(), widget(avi, "Picture1"));
        screens().unloadAll();
        settle();
    }
}

TEST_F(MediaScreens, TheVideoPlayerReturnsToItsCallerWithItsSound)
{
    enum How { KeyWhileBlack, ReturnArea, PlayedToEnd };
    struct Case {
        How how;
        const char* caller;
        ScreenId screen;
        const char* narration;
        const char* music;
    };
    // Each way of ending is paired with a caller, and playing to the end with both. The caller
    // decides the sound: the menu gets a narration and then other music, the title page bgm4b for
    // both.
    const Case cases[] = {
        {KeyWhileBlack, "MENU", ScreenId::Menu, "file31", "bgm1"},
        {ReturnArea, "VIEW1", ScreenId::View1, "bgm4b", "bgm4b"},
        {PlayedToEnd, "MENU", ScreenId::Menu, "file31", "bgm1"},
        {PlayedToEnd, "VIEW1", ScreenId::View1, "bgm4b", "bgm4b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caller) + " " + std::to_string(c.how));
        Window* caller = hiddenCaller(c.screen);
        st().VideoFile = disc.root() + QStringLiteral("\\mpeg\\tolvi03.mpg");
        st().MediaCaller = QLatin1String(c.caller);
        Window* avi = open(ScreenId::AVI);
        ASSERT_NE(avi, nullptr);
        switch (c.how) {
        // A key pressed 50 ms after opening ends the player, with no need to wait for the video to
        // appear.
        case KeyWhileBlack:
            h->clock.advance(50);
            Key(avi, Qt::Key_Space);
            break;
        case ReturnArea:
            h->clock.advance(2000);
            Click(widget(avi, "Image1"));
            break;
        // The video lasts 10 s: at 9.5 s the player must still be there, at 11.5 s it must have
        // left by itself.
        case PlayedToEnd:
            h->clock.advance(9500);
            EXPECT_EQ(top(), avi); // still playing
            h->clock.advance(2000);
            break;
        }
        settle();
        EXPECT_EQ(top(), caller);
        EXPECT_TRUE(caller->isEnabled());
        EXPECT_EQ(screens().find(ScreenId::AVI), nullptr);
        const QStringList media = h->log.lines(QStringLiteral("media"));
        const int stop = media.indexOf("AVI stop mpeg/tolvi03.mpg");
        EXPECT_GE(stop, 0);
        // Closing follows directly on stopping, with no other media event between them, so the
        // caller's sound starts after the video is released.
        EXPECT_EQ(media.indexOf("AVI close mpeg/tolvi03.mpg"), stop + 1);
        EXPECT_EQ(st().NarrationName, QLatin1String(c.narration));
        EXPECT_EQ(st().MusicName, QLatin1String(c.music));
        EXPECT_TRUE(played(QLatin1String(c.narration)));
        screens().unloadAll();
        settle();
        // indexOf finds the first match, so entries left from this round would be taken for those
        // of the next. Cleared after the unloading, whose own entries go with it.
        h->log.clear();
    }
}

TEST_F(MediaScreens, BarButtonsClickAndAStoppedVideoStays)
{
    hiddenCaller(ScreenId::Menu);
    st().VideoFile = disc.root() + QStringLiteral("\\mpeg\\tolvi03.mpg");
    st().MediaCaller = QStringLiteral("MENU");
    Window* avi = open(ScreenId::AVI);
    ASSERT_NE(avi, nullptr);
    h->clock.advance(1000);
    auto* bar = avi->control(QStringLiteral("MMControl2"))->widget();
    // The cast is unchecked and relies on MMControl2 being built as a PlayerBar.
    auto* mediaBar = static_cast<PlayerBar*>(bar)->bar();
    h->log.clear();
    // The bar accepts the click by name, but the button has no effect.
    ASSERT_TRUE(mediaBar->clickByName(QStringLiteral("Eject")));
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).isEmpty()); // not even the click
    ASSERT_TRUE(mediaBar->clickByName(QStringLiteral("Stop")));
    const QStringList media = h->log.lines(QStringLiteral("media"));
    EXPECT_TRUE(media.contains("MM1 play parts/WAV/pi.wav"));
    EXPECT_TRUE(media.contains("AVI stop mpeg/tolvi03.mpg"));
    // Stop on the bar halts the video and keeps it open, whereas leaving the player also closes
    // it.
    EXPECT_FALSE(media.contains("AVI close mpeg/tolvi03.mpg"));
    // Stopped by the user: the player waits for the user, even long after.
    h->clock.advance(20000);
    // 20 s are twice the length of the video, so the return at the end of play does not apply to a
    // video the user has stopped.
    EXPECT_EQ(top(), avi);
    h->log.clear();
    // The video is still open, so the bar goes on working after the stop.
    ASSERT_TRUE(mediaBar->clickByName(QStringLiteral("Prev")));
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).contains("AVI prev mpeg/tolvi03.mpg"));
    screens().unloadAll();
    settle();
}

TEST_F(MediaScreens, AltF4OnTheVideoPlayerReturnsThenEnds)
{
    Window* menu = hiddenCaller(ScreenId::Menu);
    st().VideoFile = disc.root() + QStringLiteral("\\mpeg\\tolvi03.mpg");
    st().MediaCaller = QStringLiteral("MENU");
    Window* avi = open(ScreenId::AVI);
    ASSERT_NE(avi, nullptr);
    h->clock.advance(500);
    h->log.clear();
    // Other keys, such as Space, do end the player. The Alt that comes before F4 must not, or the
    // combination would never arrive here.
    Key(avi, Qt::Key_Alt, Qt::AltModifier); // the modifier alone closes nothing
    EXPECT_EQ(top(), avi);
    Key(avi, Qt::Key_F4, Qt::AltModifier);
    settle();
    const QStringList screenOps = h->log.lines(QStringLiteral("screen"));
    // The caller is restored first and the closing screen comes after it, so Alt+F4 takes the
    // normal way out of the player.
    EXPECT_LT(screenOps.indexOf("Menu show"), screenOps.indexOf("ENDing load"));
    EXPECT_NE(screens().find(ScreenId::ENDing), nullptr);
    // The sound window is gone by then, while the menu stays visible under the ending.
    EXPECT_EQ(h->shell->soundWindow(), nullptr);
    EXPECT_EQ(screens().find(ScreenId::AVI), nullptr);
    EXPECT_TRUE(menu->isVisible());
}

} // namespace
} // namespace ombrix::test
