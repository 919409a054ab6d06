// The rules every screen shares: placement, the hover rule, the leave protocol.
#include "support/Harness.h"
#include "app/automation/SyntheticInput.h"
#include "support/PlainScreen.h"

#include "app/Controls.h"
#include "app/Screen.h"
#include "app/SoundCue.h"

#include <QHash>
#include <QPaintEvent>
#include <QJsonObject>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;
using namespace ombrix::input;

namespace {

// Two strip-lit buttons, one lit from a hidden holder, a click-acting button that leaves
// for another screen.
class Probe : public Screen {
public:
    // The id is a parameter so that one class can serve as both Junle1 and Key1. Controls are only
    // declared here; their pictures are read later, in loadRoutine.
    explicit Probe(Shell& shell, ScreenId id = ScreenId::Junle1) : Screen(shell, id)
    {
        // Hover::Cell names a strip by the number given first here: Cell(3, 1) lights cell 1 of
        // menu_p1.bmp, reported as parts/menu/menu_p1.bmp#1.
        declareStrip(1, QStringLiteral("icon_p1.bmp"), 1, 3);
        declareStrip(3, QStringLiteral("menu_p1.bmp"), 3, 1);
        declare(ImageRow({"Image3", 0}, {302.4, 92, 319.2, 104}, Hover::Cell(3, 0), Acts::OnPress,
                         [this](const MouseAct& a) { presses << a.button; }));
        declare(ImageRow({"Image3", 1}, {302, 196, 319, 106}, Hover::Cell(3, 1), Acts::OnPress));
        // 454 and two thirds tells flooring from rounding: it must become 454, where rounding
        // would give 455.
        declare(ImageRow("Image5", {454.0 + 2.0 / 3, 312, 124, 43},
                         Hover::Holder(QStringLiteral("Image2")), Acts::OnClick,
                         [this](const MouseAct&) { clicks++; }));
        // The holder has no hover rule and no action; at y 500 it lies below the 480-high canvas.
        declare(ImageRow("Image2", {0, 500, 124, 43}));
        // The bar brings its own buttons, among them Image1 to end and an Image3 without an index
        // for back, which is a different control from the Image3 buttons 0 and 1 above.
        declareStandardBar({.end = true,
                            .menu = true,
                            .back = [this] { leaveTo(ScreenId::Key1); },
                            .guide = false});
    }
    // Counts the calls and still runs the base version, so hovering behaves as it would without
    // the count.
    void IconReset() override
    {
        resets++;
        Screen::IconReset();
    }
    void revealed() override { reveals++; }
    int reveals = 0;
    QWidget* w(const QString& n, int i = -1) const { return control(n, i)->widget(); }
    QString lit(const QString& n, int i = -1) const
    {
        return control(n, i)->as<ImageButton>()->pictureName();
    }

    int resets = 0;
    int clicks = 0;
    QList<Qt::MouseButton> presses;

protected:
    // The pictures are all read before showAndSpeak, so a missing file fails the load before the
    // screen is shown. FitToScreen comes first and needs the window icon; the holder's picture has
    // to be loaded before Image5 can borrow it.
    void loadRoutine() override
    {
        FitToScreen();
        loadBackground(QStringLiteral("menu_b1.bmp"));
        loadStrips();
        loadPictureInto(*control(QStringLiteral("Image2")), QStringLiteral("startb.bmp"));
        showAndSpeak(QStringLiteral("file31"), QString());
    }
};

// Screen events in order, each as "name op", with the other events that other() names
// (empty: left out).
QStringList Order(const RecordingLog& log, const std::function<QString(const QJsonObject&)>& other)
{
    QStringList order;
    for (const QJsonObject& e : log.events) {
        if (e[QStringLiteral("ev")] == "screen")
            order << e[QStringLiteral("name")].toString() + " " +
                         e[QStringLiteral("op")].toString();
        else if (const QString line = other(e); !line.isEmpty())
            order << line;
    }
    return order;
}

class ScreenFramework : public ::testing::Test {
protected:
    // Both factories must be in place before a test loads a screen: Junle1 is the probe under
    // test, Key1 the one its back button leads to.
    void SetUp() override
    {
        disc.menuSet();
        disc.picture(QStringLiteral("parts/menu/startb.bmp"), 124, 43);
        h = std::make_unique<Harness>(disc);
        h->shell->screens().addFactory(ScreenId::Junle1, [](Shell& s) { return new Probe(s); });
        h->shell->screens().addFactory(ScreenId::Key1,
                                       [](Shell& s) { return new Probe(s, ScreenId::Key1); });
        h->shell->loadSoundWindow();
    }
    Probe* load(ScreenId id = ScreenId::Junle1)
    {
        return dynamic_cast<Probe*>(h->shell->screens().load(id));
    }
    TestDisc disc;
    std::unique_ptr<Harness> h;
};

} // namespace

TEST_F(ScreenFramework, CanvasIsCentredAndControlsFloorTheirDesignRect)
{
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    const QSize display = p->screen()->geometry().size(); // 800 x 600 offscreen
    EXPECT_EQ(p->size(), display);
    // On 800 x 600 the canvas starts at (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
    EXPECT_EQ(p->basePicture()->geometry(),
              QRect((display.width() - 640) / 2, (display.height() - 480) / 2, 640, 480));
    EXPECT_EQ(p->w(QStringLiteral("Image3"), 0)->geometry(), QRect(302, 92, 319, 104));
    EXPECT_EQ(p->w(QStringLiteral("Image5"))->geometry().x(), 454);
    // Built disabled, enabled only at the end of its load routine.
    EXPECT_TRUE(p->isEnabled());
    const QStringList screenOps = h->log.lines(QStringLiteral("screen"));
    // Enable comes last, so the mouse cannot act on a screen that is still loading.
    EXPECT_EQ(screenOps, (QStringList{"Junle1 load", "Junle1 show", "Junle1 enable"}));
}

TEST_F(ScreenFramework, HoverLightsOnlyTheButtonUnderTheMouse)
{
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    const QString img3 = QStringLiteral("Image3");
    MoveOn(p->w(img3, 0));
    EXPECT_EQ(p->lit(img3, 0), QStringLiteral("parts/menu/menu_p1.bmp#0"));
    EXPECT_EQ(p->control(img3, 0)->as<ImageButton>()->picture().size(), QSize(20, 10));

    // Straight onto the next button: only the second is lit.
    MoveOn(p->w(img3, 1));
    // The mouse never crossed the bare canvas, so entering the second button must itself have
    // darkened the first.
    EXPECT_EQ(p->lit(img3, 0), QString());
    EXPECT_EQ(p->lit(img3, 1), QStringLiteral("parts/menu/menu_p1.bmp#1"));

    // Moving on the lit button again redraws nothing.
    const int resets = p->resets;
    MoveOn(p->w(img3, 1), QPointF(3, 3));
    EXPECT_EQ(p->resets, resets);

    // A button lit from its hidden holder shows the holder's picture.
    MoveOn(p->w(QStringLiteral("Image5")));
    // No cell number follows the name, because a holder gives its whole picture.
    EXPECT_EQ(p->lit(QStringLiteral("Image5")), QStringLiteral("parts/menu/startb.bmp"));
    EXPECT_EQ(p->lit(img3, 1), QString());

    // Onto the bare canvas: every button dark; so over the black margin.
    MoveOn(p->w(img3, 0));
    MoveOn(p->basePicture(), QPointF(10, 10));
    EXPECT_EQ(p->lit(img3, 0), QString());
    MoveOn(p->w(QStringLiteral("Image1")));
    // This goes to the screen itself: with the canvas starting at 80, 60, the point 2, 2 is
    // margin.
    MoveOn(p, QPointF(2, 2));
    EXPECT_EQ(p->lit(QStringLiteral("Image1")), QString());
    // The holder keeps its own picture through every reset.
    EXPECT_EQ(p->lit(QStringLiteral("Image2")), QStringLiteral("parts/menu/startb.bmp"));
}

TEST_F(ScreenFramework, PressAndClickActing)
{
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    // Press-acting: any button, on the down.
    Press(p->w(QStringLiteral("Image3"), 0), Qt::RightButton);
    EXPECT_EQ(p->presses, (QList<Qt::MouseButton>{Qt::RightButton}));
    // Click-acting: only a completed left click.
    Press(p->w(QStringLiteral("Image5")));
    EXPECT_EQ(p->clicks, 0);
    Release(p->w(QStringLiteral("Image5")));
    EXPECT_EQ(p->clicks, 1);
    Click(p->w(QStringLiteral("Image5")), Qt::RightButton);
    EXPECT_EQ(p->clicks, 1);
    // Down on one control and up on another is no click.
    Press(p->w(QStringLiteral("Image5")));
    Release(p->w(QStringLiteral("Image1")));
    EXPECT_EQ(p->clicks, 1);
    // A disabled screen ignores the mouse.
    p->setScreenEnabled(false);
    QApplication::sendPostedEvents();
    Click(p->w(QStringLiteral("Image5")));
    EXPECT_EQ(p->clicks, 1);
}

TEST_F(ScreenFramework, LeavingFollowsTheFixedOrder)
{
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    // Drops the load's own events, so the order compared below starts with the leave.
    h->log.clear();
    bool prepared = false;
    // The leave itself moves the test clock on, by the 250 ms that the click sound lasts.
    const qint64 before = h->clock.nowMs();
    // The preparation runs inside leaveTo, after the screen is disabled and the shell marked busy
    // but before the next screen loads; returning true lets the leave go on. Once leaveTo has
    // succeeded, p is unloaded and must not be used.
    ASSERT_TRUE(p->leaveTo(ScreenId::Key1, [&] {
        prepared = true;
        EXPECT_FALSE(p->isEnabled());
        EXPECT_TRUE(h->shell->isBusy());
        // A second leave while leaving starts nothing.
        EXPECT_FALSE(p->leaveTo(ScreenId::Key1));
        return true;
    }));
    EXPECT_TRUE(prepared);
    // The click played to its end before the next screen loaded.
    EXPECT_EQ(h->clock.nowMs() - before, 250);
    // Adds the cursor changes and the MM1 player, which plays the click. MM2 speech gives an empty
    // line and is left out.
    const QStringList order = Order(h->log, [](const QJsonObject& e) -> QString {
        if (e[QStringLiteral("ev")] == "cursor")
            return e[QStringLiteral("busy")].toBool() ? "busy" : "default";
        if (e[QStringLiteral("ev")] == "media" && e[QStringLiteral("player")] == "MM1")
            return "MM1 " + e[QStringLiteral("op")].toString();
        return {};
    });
    // The old screen is disabled before the click sounds, so no second press gets in. The new one
    // is shown before the old one is hidden, so there is a visible screen at every step; only then
    // is the old one unloaded and the cursor set back.
    const QStringList expected{"Junle1 disable", "MM1 play",      "MM1 end",   "MM1 prev",
                               "busy",           "Key1 load",     "Key1 show", "Key1 enable",
                               "Junle1 hide",    "Junle1 unload", "default"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(h->shell->screens().find(ScreenId::Junle1), nullptr);
    EXPECT_NE(h->shell->screens().find(ScreenId::Key1), nullptr);
}

TEST_F(ScreenFramework, ALeaveToAMissingScreenKeepsThisOneUsable)
{
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    h->shell->screens().addFactory(ScreenId::View1, [](Shell&) -> Window* { return nullptr; });
    EXPECT_FALSE(p->leaveTo(ScreenId::View1)); // a screen this program does not have
    EXPECT_TRUE(p->isEnabled());
    // The failed leave has to undo its busy state as well as the disabling, or the screen would be
    // stuck for the leave below.
    EXPECT_FALSE(h->shell->isBusy());
    EXPECT_EQ(h->shell->screens().topVisible(), p);
    // ... and a later leave works.
    EXPECT_TRUE(p->leaveTo(ScreenId::Key1));
}

TEST_F(ScreenFramework, AMissingPictureFailsTheLoadWithTheSetupMessage)
{
    disc.remove(QStringLiteral("parts/menu/menu_p1.bmp"));
    EXPECT_EQ(h->shell->screens().load(ScreenId::Junle1), nullptr);
    ASSERT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_EQ(h->dialogs.shown[0].text,
              QStringLiteral("セットアップしてからやりなおしてください！"));
    EXPECT_EQ(h->dialogs.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(h->shell->screens().find(ScreenId::Junle1), nullptr);
}

TEST_F(ScreenFramework, AMissingIconFailsFitToScreen)
{
    // Read by FitToScreen, the first step, so the load stops before any picture is reached and
    // still shows just one message.
    disc.remove(QStringLiteral("exe/icon1.ico"));
    EXPECT_EQ(h->shell->screens().load(ScreenId::Junle1), nullptr);
    EXPECT_EQ(h->dialogs.shown.size(), 1u);
}

TEST_F(ScreenFramework, StandardBarButtons)
{
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    // Back (Image3 of the bar) runs the screen's own back handler.
    Click(p->w(QStringLiteral("Image3"), -1));
    EXPECT_NE(h->shell->screens().find(ScreenId::Key1), nullptr);
    // The back handler's leave has unloaded the first probe, so p is dead from here on; this is a
    // second Probe under the id Key1.
    auto* key1 = dynamic_cast<Probe*>(h->shell->screens().find(ScreenId::Key1));
    ASSERT_NE(key1, nullptr);
    // The end button: click, ending screen, this screen unloaded; no disable, no hourglass.
    h->log.clear();
    Click(key1->w(QStringLiteral("Image1")));
    EXPECT_NE(h->shell->screens().find(ScreenId::ENDing), nullptr);
    EXPECT_EQ(h->shell->screens().find(ScreenId::Key1), nullptr);
    EXPECT_FALSE(h->log.lines(QStringLiteral("screen")).contains("Key1 disable"));
    EXPECT_TRUE(h->log.lines(QStringLiteral("cursor")).isEmpty() ||
                !h->log.lines(QStringLiteral("cursor")).contains("busy"));
}

TEST(ScreenWindowed, AWindowOfTheCanvasSize)
{
    TestDisc disc;
    disc.menuSet();
    disc.picture(QStringLiteral("parts/menu/startb.bmp"), 124, 43);
    // The mode is given when the harness is built, so this test cannot use the fixture, whose
    // SetUp builds it without options.
    RunOptions windowed;
    windowed.windowed = true;
    Harness h(disc, windowed);
    h.shell->screens().addFactory(ScreenId::Junle1, [](Shell& s) { return new Probe(s); });
    auto* p = dynamic_cast<Probe*>(h.shell->screens().load(ScreenId::Junle1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->size(), QSize(640, 480));
    // There is no margin, so the canvas starts at 0, 0 and not at the 80, 60 of the full display.
    EXPECT_EQ(p->basePicture()->geometry(), QRect(0, 0, 640, 480));
}

TEST_F(ScreenFramework, AHandOverToTwoScreensIsWholeOrNothing)
{
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    // Dummy can be built and Demosetu cannot, so the failure comes after the first of the two is
    // already loaded.
    h->shell->screens().addFactory(ScreenId::Dummy,
                                   [](Shell& s) { return new Plain(s, ScreenId::Dummy); });
    h->shell->screens().addFactory(ScreenId::Demosetu, [](Shell&) -> Window* { return nullptr; });
    const Screen::Leave toDemo{.next = {ScreenId::Dummy, ScreenId::Demosetu},
                               .then = Screen::Then::KeepLoaded,
                               .busy = Screen::Busy::None};
    // The intro cannot be built: the backdrop goes again and this screen stays usable.
    EXPECT_FALSE(p->leave(toDemo));
    EXPECT_EQ(h->shell->screens().find(ScreenId::Dummy), nullptr);
    EXPECT_TRUE(p->isEnabled());
    EXPECT_EQ(h->shell->screens().topVisible(), p);

    // A new factory for the same id takes the place of the earlier one.
    h->shell->screens().addFactory(ScreenId::Demosetu,
                                   [](Shell& s) { return new Plain(s, ScreenId::Demosetu); });
    h->log.clear();
    EXPECT_TRUE(p->leave(toDemo));
    // The screens load in the order listed, so the last one ends on top.
    EXPECT_EQ(h->shell->screens().topVisible()->id(), ScreenId::Demosetu);
    EXPECT_NE(h->shell->screens().find(ScreenId::Dummy), nullptr);
    // Kept loaded, hidden and disabled; no hourglass on this road.
    EXPECT_EQ(h->shell->screens().find(ScreenId::Junle1), p);
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->isEnabled());
    EXPECT_TRUE(h->log.lines(QStringLiteral("cursor")).isEmpty());
    // The old screen is hidden only when both new ones are up, and the list ends without an unload
    // because of KeepLoaded.
    EXPECT_EQ(h->log.lines(QStringLiteral("screen")),
              (QStringList{"Junle1 disable", "Dummy load", "Dummy show", "Dummy enable",
                           "Demosetu load", "Demosetu show", "Demosetu enable", "Junle1 hide"}));
}

TEST_F(ScreenFramework, TheWayBackShowsTheCallerThenSpeaksThenEnablesIt)
{
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    h->shell->screens().addFactory(ScreenId::AVI,
                                   [](Shell& s) { return new Plain(s, ScreenId::AVI); });
    // Without KeepLoaded the caller would be unloaded here, and there would be no screen to
    // reveal.
    ASSERT_TRUE(p->leaveTo(ScreenId::AVI, {}, Screen::Then::KeepLoaded));
    auto* avi = dynamic_cast<Screen*>(h->shell->screens().find(ScreenId::AVI));
    ASSERT_NE(avi, nullptr);
    h->log.clear();
    avi->returnToCaller({.caller = ScreenId::Junle1,
                         .narration = QStringLiteral("file31"),
                         .music = QStringLiteral("bgm1")});
    // Exactly 1 in all, so the first load does not count as being revealed.
    EXPECT_EQ(p->reveals, 1);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->isEnabled());
    EXPECT_EQ(h->shell->screens().find(ScreenId::AVI), nullptr);
    const QStringList order = Order(h->log, [](const QJsonObject& e) -> QString {
        if (e[QStringLiteral("ev")] == "media" && e[QStringLiteral("op")] == "play")
            return e[QStringLiteral("player")].toString() + " play " +
                   e[QStringLiteral("file")].toString();
        return {};
    });
    // The caller is shown before AVI hides, so no gap appears, and it is enabled only after its
    // narration has started. bgm1 was asked for but does not play yet. AVI, whose own call this
    // is, goes last.
    EXPECT_EQ(order, (QStringList{"AVI disable", "Junle1 show", "AVI hide",
                                  "MM2 play parts/WAV/file31.wav", "Junle1 enable", "AVI unload"}));
    // A caller that is gone meanwhile comes back as a fresh screen.
    ASSERT_TRUE(p->leaveTo(ScreenId::AVI, {}, Screen::Then::KeepLoaded));
    avi = dynamic_cast<Screen*>(h->shell->screens().find(ScreenId::AVI));
    h->shell->screens().unload(ScreenId::Junle1);
    avi->returnToCaller({.caller = ScreenId::Junle1});
    // p points to the unloaded screen; the factory has built this one anew.
    auto* fresh = dynamic_cast<Probe*>(h->shell->screens().find(ScreenId::Junle1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(fresh->isEnabled());
}

// What the display shows of a screen: its window's backing store, as a screenshot takes it.
QImage OnDisplay(QWidget* w)
{
    QCoreApplication::processEvents();
    return w->screen()->grabWindow(w->winId()).toImage();
}

TEST_F(ScreenFramework, AHiddenCallerGivesBackItsWindowAndComesBackAsItWas)
{
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    const QImage before = OnDisplay(p);
    ASSERT_FALSE(before.isNull());
    h->shell->screens().addFactory(ScreenId::AVI,
                                   [](Shell& s) { return new Plain(s, ScreenId::AVI); });
    ASSERT_TRUE(p->leaveTo(ScreenId::AVI, {}, Screen::Then::KeepLoaded));
    // Hidden: no window, so no canvas-sized picture behind it.
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->windowHandle(), nullptr);
    auto* avi = dynamic_cast<Screen*>(h->shell->screens().find(ScreenId::AVI));
    ASSERT_NE(avi, nullptr);
    avi->returnToCaller({.caller = ScreenId::Junle1});
    ASSERT_TRUE(p->isVisible());
    ASSERT_NE(p->windowHandle(), nullptr);
    EXPECT_TRUE(p->windowHandle()->isVisible());
    EXPECT_EQ(p->geometry(), QRect(QPoint(0, 0), p->screen()->geometry().size()));
    EXPECT_TRUE(OnDisplay(p) == before) << "the screen shown again looks otherwise";
}

TEST_F(ScreenFramework, TheMenuButtonClosingTheQuizTakesTheHiddenResultAlong)
{
    h->shell->screens().addFactory(ScreenId::Menu,
                                   [](Shell& s) { return new Plain(s, ScreenId::Menu); });
    h->shell->screens().addFactory(ScreenId::Quiz2,
                                   [](Shell& s) { return new Plain(s, ScreenId::Quiz2); });
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    // The result lies loaded and hidden, as under its commentary.
    Window* result = h->shell->screens().load(ScreenId::Quiz2);
    ASSERT_NE(result, nullptr);
    result->hideScreen();
    // A refused preparation keeps everything as it was.
    EXPECT_FALSE(p->leaveToMenuClosingQuiz([] { return false; }));
    EXPECT_NE(h->shell->screens().find(ScreenId::Quiz2), nullptr);
    EXPECT_EQ(h->shell->screens().find(ScreenId::Menu), nullptr);
    EXPECT_TRUE(p->isEnabled());

    h->log.clear();
    int prepared = 0;
    // Counted rather than flagged, so a second call for the second screen would be noticed.
    EXPECT_TRUE(p->leaveToMenuClosingQuiz([&] {
        prepared++;
        return true;
    }));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(h->shell->screens().topVisible()->id(), ScreenId::Menu);
    EXPECT_EQ(h->shell->screens().find(ScreenId::Quiz2), nullptr);
    const QStringList screens = h->log.lines(QStringLiteral("screen"));
    // The quiz screen goes first, then the result, and no screen event is logged after that.
    EXPECT_EQ(screens.mid(screens.indexOf("Junle1 unload")),
              (QStringList{"Junle1 unload", "Quiz2 unload"}));
    // A single pair serves the whole hand-over, though two screens are unloaded.
    EXPECT_EQ(h->log.lines(QStringLiteral("cursor")), (QStringList{"busy", "default"}));

    // Without a quiz result loaded it is the usual way to the main menu.
    h->shell->screens().unload(ScreenId::Menu);
    // The probe before this one went with its leave, so a new one is loaded.
    p = load();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->leaveToMenuClosingQuiz());
    EXPECT_EQ(h->shell->screens().topVisible()->id(), ScreenId::Menu);
}

namespace {

// What the widgets it watches drew, each in its own coordinates.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::initializer_list<QWidget*> watched)
    {
        for (QWidget* w : watched)
            w->installEventFilter(this);
    }
    QRegion operator[](QObject* w) const { return drawn.value(w); }
    void clear() { drawn.clear(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            drawn[o] += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

private:
    QHash<QObject*, QRegion> drawn;
};

} // namespace

// Disabled and enabled again, as at every change and around a print run, a screen draws
// again what looks different then (a text box, and what lies under it) but not its pictures,
// which look the same. What a box that closed uncovered is drawn.
TEST_F(ScreenFramework, OnlyWhatLooksDifferentIsDrawnWhenAScreenIsDisabled)
{
    Probe* p = load();
    ASSERT_NE(p, nullptr);
    auto* box = new TextBox(p);
    box->setGeometry(100, 400, 120, 21);
    box->setText(QStringLiteral("見本"));
    box->show();
    PictureBox* base = p->basePicture();
    QWidget* image = p->w(QStringLiteral("Image3"), 0);
    QWidget* other = p->w(QStringLiteral("Image5"));
    // Drawn once the window system has put the window on show.
    QCoreApplication::processEvents();
    ASSERT_TRUE(p->windowHandle()->isExposed());
    p->drawNow(QRect());
    PaintWatch drawn{base, image, other, box};
    const QRect underBox(base->mapFrom(p, box->pos()), box->size());

    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        drawn.clear();
        p->setScreenEnabled(enabled);
        p->drawNow(QRect());
        EXPECT_EQ(drawn[box], QRegion(box->rect()));
        EXPECT_EQ(drawn[base], QRegion(underBox));
        EXPECT_TRUE(drawn[image].isEmpty());
        EXPECT_TRUE(drawn[other].isEmpty());
    }

    // A box over Image3(0) closed: that part is drawn, the rest of the screen is not.
    drawn.clear();
    const QRect uncovered(image->mapToGlobal(QPoint(10, 10)), QSize(40, 30));
    p->drawNow(uncovered);
    EXPECT_EQ(drawn[image], QRegion(10, 10, 40, 30));
    EXPECT_EQ(drawn[base], QRegion(QRect(base->mapFromGlobal(uncovered.topLeft()), uncovered.size())));
    EXPECT_TRUE(drawn[other].isEmpty());
    EXPECT_TRUE(drawn[box].isEmpty());
}
