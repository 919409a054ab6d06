// The launcher: its place, its three buttons and the missing disc.
#include "support/Harness.h"
#include "app/automation/SyntheticInput.h"

#include "app/Controls.h"
#include "app/RunAndWait.h"
#include "app/StartMenu.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;
using namespace ombrix::input;

// SetUp leaves the menu's files off the disc, because the first test needs them missing. The tests
// that expect the launcher to appear call disc.menuSet() before launch().
class StartMenuTest : public ::testing::Test {
protected:
    void SetUp() override { h = std::make_unique<Harness>(disc); }
    // Gives nullptr when the screen refuses to load, since a dynamic_cast of a null pointer is
    // null. Callers must check the result before they use it.
    StartMenu* launch()
    {
        return dynamic_cast<StartMenu*>(h->shell->screens().load(new StartMenu(*h->shell)));
    }
    // The looked-up control is dereferenced unchecked, so the name must be one the launcher has.
    QWidget* button(StartMenu* s, const char* name) { return s->control(name)->widget(); }
    TestDisc disc;
    std::unique_ptr<Harness> h;
};

TEST_F(StartMenuTest, WithoutTheDiscItSaysSoAndFails)
{
    EXPECT_EQ(launch(), nullptr);
    ASSERT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_EQ(h->dialogs.shown[0].text,
              QStringLiteral("「CD-ROM Ombrix」のCD-ROMがセットされていません。"));
    EXPECT_EQ(h->dialogs.shown[0].icon, MessageIcon::Exclamation);
}

TEST_F(StartMenuTest, IsCentredAtItsDesignSize)
{
    disc.menuSet();
    StartMenu* s = launch();
    ASSERT_NE(s, nullptr);
    const QRect screen = s->screen()->geometry();
    EXPECT_EQ(s->size(), QSize(335, 292));
    // The horizontal place is worked out at 15 units to a pixel with a width of 5028 units, a
    // little more than 335 pixels. On an odd screen width this matters: for 1367 it gives 515,
    // where plain pixels would give 516.
    EXPECT_EQ(s->pos(), QPoint((screen.width() * 15 - 5028) / 2 / 15, (screen.height() - 292) / 2));
    EXPECT_EQ(s->control("Command3")->as<PushButton>()->text(), QStringLiteral("START"));
    EXPECT_EQ(s->control("BasePicture")->as<PictureBox>()->pictureName(),
              QStringLiteral("parts/menu/open_b.bmp"));
}

TEST_F(StartMenuTest, StartOpensTheMenuAndLeaves)
{
    disc.menuSet();
    StartMenu* s = launch();
    ASSERT_NE(s, nullptr);
    Click(button(s, "Command3"));
    ASSERT_NE(h->shell->soundWindow(), nullptr);
    EXPECT_EQ(h->shell->screens().topVisible()->id(), ScreenId::Menu);
    // The launcher must be unloaded, not just hidden behind the menu.
    EXPECT_EQ(h->shell->screens().find(ScreenId::StartMenu), nullptr);
    EXPECT_FALSE(h->shell->isBusy());
    // Only the first line is compared: the button's click comes before any other sound.
    EXPECT_EQ(h->log.lines(QStringLiteral("media")).first(),
              QStringLiteral("simple play parts/WAV/pi.wav"));
}

TEST_F(StartMenuTest, AFailingMenuKeepsTheLauncher)
{
    disc.menuSet();
    // With this one picture gone the launcher still loads, but the menu behind START does not.
    disc.remove(QStringLiteral("parts/menu/menu_p2.bmp"));
    StartMenu* s = launch();
    ASSERT_NE(s, nullptr);
    Click(button(s, "Command3"));
    EXPECT_EQ(h->shell->screens().topVisible(), s);
    EXPECT_EQ(h->dialogs.shown.size(), 1u); // said once, by the menu
    // The busy state has to be released on the failing path too, or the launcher would stay on
    // screen marked as busy.
    EXPECT_FALSE(h->shell->isBusy());
}

TEST_F(StartMenuTest, SetupStartsTheInstallerOrSaysItCannot)
{
    disc.menuSet();
    StartMenu* s = launch();
    ASSERT_NE(s, nullptr);
    // The installer has not been written to the disc yet, so this first click takes the failing
    // path.
    Click(button(s, "Command1"));
    ASSERT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_EQ(h->dialogs.shown[0].text, StartMenu::SetupFailedMessage);
    EXPECT_EQ(h->shell->screens().topVisible(), s);

    // A small shell script stands in for the installer. It needs the execute permission before it
    // can be started.
    const QString setup = disc.write(QStringLiteral("setup/SETUP.EXE"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(setup, QFile::permissions(setup) | QFile::ExeOwner);
    Click(button(s, "Command1"));
    // The one message is still that of the first click, so the second click added none.
    EXPECT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_TRUE(h->log.lines(QStringLiteral("process")).contains("start"));
    EXPECT_EQ(h->shell->screens().topVisible(), s);
}

TEST_F(StartMenuTest, CancelEnds)
{
    disc.menuSet();
    StartMenu* s = launch();
    ASSERT_NE(s, nullptr);
    Click(button(s, "Command4"));
    EXPECT_EQ(h->exitCode, 0);
}

TEST_F(StartMenuTest, RunAndWaitKeepsTheLaunchedProcessMembers)
{
    // The unusual exit status 4 can only be found in the state below if the call waited for the
    // process and kept its result.
    const QString prog = disc.write(QStringLiteral("game/gamerobo.exe"), "#!/bin/sh\nexit 4\n");
    QFile::setPermissions(prog, QFile::permissions(prog) | QFile::ExeOwner);
    // The path is joined with backslashes although the file was written with forward slashes, so
    // the program is found only if the separators are translated.
    RunAndWait(*h->shell, disc.root() + QStringLiteral("\\game\\gamerobo.exe"));
    EXPECT_GT(h->shell->state.LaunchedProcessId, 0);
    EXPECT_EQ(h->shell->state.LaunchedExitStatus, 4u);
    EXPECT_TRUE(h->dialogs.shown.empty());
    // A program that cannot start: a message, and the caller goes on.
    disc.write(QStringLiteral("demo/win.exe"), QByteArray("MZ", 2) + QByteArray(62, 0));
    // The file is 64 bytes that begin with MZ and hold no program. The message is expected only
    // where wine is not installed, because with wine present the launch may take another course.
    if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty()) {
        RunAndWait(*h->shell, disc.root() + QStringLiteral("\\demo\\win.exe"));
        ASSERT_EQ(h->dialogs.shown.size(), 1u);
        EXPECT_EQ(h->dialogs.shown[0].text, CannotStartMessage);
    }
}
