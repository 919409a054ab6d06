// The bar raises one notification per button, before the button's own command runs; its
// buttons go by name for automation.
#include "MediaFixtures.h"

#include "platform/media/FfmpegPlayer.h"
#include "platform/media/MediaBar.h"

#include <QAbstractButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

TEST(MediaBar, EachButtonNotifiesFirstThenRunsItsCommand)
{
    media::FfmpegPlayer player(QStringLiteral("AVI"));
    EventLog log(&player);
    // The 1 s sound leaves time for the clicks below before an end could add an event of its own.
    player.setFileName(mediaFiles().tone1000);
    player.command(MediaCommand::Open);
    MediaBar bar(&player);
    bar.resize(360, 30);

    // What the player had seen when each notification arrived.
    QList<int> notified;
    QList<int> opsAtNotice;
    // The handler notes how many events the player had reported at that moment. Had the command
    // run first, Play's notice would already count its "play" and differ from the size taken
    // before the click.
    QObject::connect(&bar, &MediaBar::buttonClicked, [&](BarButton b) {
        notified << int(b);
        opsAtNotice << int(log.ops.size());
    });

    // The rows share one player, so their order matters: the second Play is there to give button 4
    // something to stop. Buttons 1, 5, 6 and 7 notify but add no player event.
    const struct {
        int button;
        QStringList opsAfter; // events the click adds
    } table[] = {
        {1, {}}, {2, {"play"}}, {3, {"stop"}}, {2, {"play"}}, {4, {"stop"}},
        {5, {}}, {6, {}},       {7, {}},       {8, {"prev"}},
    };
    for (const auto& row : table) {
        const int before = int(log.ops.size());
        bar.button(BarButton(row.button))->click();
        EXPECT_EQ(notified.last(), row.button);
        EXPECT_EQ(opsAtNotice.last(), before) << "button " << row.button << " notified late";
        EXPECT_EQ(log.ops.mid(before), row.opsAfter) << "button " << row.button;
    }
    // Nine rows and nine notices: a click that notified twice would pass the checks on the last
    // entry but fail here.
    EXPECT_EQ(notified.size(), 9);
    EXPECT_EQ(bar.button(BarButton::None), nullptr);
    EXPECT_EQ(bar.button(BarButton(9)), nullptr);
}

// The handler destroys the bar, and with it the button whose click is still running. The click
// must then return without sending Play, so the log holds only the earlier "open". The player is a
// local of the test and outlives the bar.
TEST(MediaBar, AHandlerThatDeletesTheBarStopsItsCommand)
{
    media::FfmpegPlayer player(QStringLiteral("AVI"));
    EventLog log(&player);
    player.setFileName(mediaFiles().tone500);
    player.command(MediaCommand::Open);
    auto* bar = new MediaBar(&player);
    QObject::connect(bar, &MediaBar::buttonClicked, [&](BarButton) { delete bar; });
    bar->button(BarButton::Play)->click();
    EXPECT_EQ(log.ops, (QStringList{"open"}));
}

TEST(MediaBar, ButtonsAreClickedByNameThroughTheirOwnButtons)
{
    media::FfmpegPlayer player(QStringLiteral("AVI"));
    EventLog log(&player);
    player.setFileName(mediaFiles().tone1000);
    player.command(MediaCommand::Open);
    QWidget screen;
    // The screen owns the bar and deletes it. As it is declared after the player and the log, it
    // is destroyed before them, so the bar does not outlive its player.
    auto* bar = new MediaBar(&player, &screen);
    bar->resize(360, 30);

    const QStringList names{"Eject", "Play", "Pause", "Stop", "Step", "Back", "Next", "Prev"};
    EXPECT_EQ(MediaBar::buttonNames(), names);
    // Every notification and every click of a real button, in order.
    QStringList seen;
    QObject::connect(bar, &MediaBar::buttonClicked,
                     [&](BarButton b) { seen << QStringLiteral("notice %1").arg(int(b)); });
    for (const QString& name : names) {
        QAbstractButton* b = bar->button(name);
        ASSERT_NE(b, nullptr) << qPrintable(name);
        EXPECT_EQ(b->objectName(), name);
        // Qt calls slots in the order they were connected, and this one is added after the bar was
        // built. The name is therefore expected after the bar's notice for the same click.
        QObject::connect(b, &QAbstractButton::clicked, [&seen, name] { seen << name; });
    }
    EXPECT_EQ(bar->enabledButtons(), names);

    // A row without a command still has to notify and click, but adds no event. Pause runs Stop,
    // so Play has to come again before the Stop row for that one to report anything.
    const struct {
        const char* name;
        std::optional<MediaCommand> command;
        QStringList opsAfter;
    } table[] = {
        {"Eject", std::nullopt, {}},
        {"Play", MediaCommand::Play, {"play"}},
        {"Pause", MediaCommand::Stop, {"stop"}},
        {"Play", MediaCommand::Play, {"play"}},
        {"Stop", MediaCommand::Stop, {"stop"}},
        {"Step", std::nullopt, {}},
        {"Back", std::nullopt, {}},
        {"Next", std::nullopt, {}},
        {"Prev", MediaCommand::Prev, {"prev"}},
    };
    for (const auto& row : table) {
        const QString name = QString::fromLatin1(row.name);
        const BarButton which = MediaBar::buttonNamed(name);
        EXPECT_EQ(MediaBar::commandOf(which), row.command) << row.name;
        seen.clear();
        const int before = int(log.ops.size());
        // A failed click ends the test here, since each later row relies on the player state this
        // one leaves.
        ASSERT_TRUE(bar->clickByName(name)) << row.name;
        EXPECT_EQ(seen, (QStringList{QStringLiteral("notice %1").arg(int(which)), name}));
        EXPECT_EQ(log.ops.mid(before), row.opsAfter) << row.name;
    }

    // No such button, or not in that spelling: nothing happens.
    seen.clear();
    // Both records are compared with this point at the end, so the refused clicks below may add
    // neither a notice nor a player event. Spelling is exact here: "play" is refused although
    // commandByName takes a command in any letter case.
    const qsizetype ops = log.ops.size();
    for (const char* wrong : {"play", "Rewind", ""})
        EXPECT_FALSE(bar->clickByName(QString::fromLatin1(wrong))) << wrong;
    EXPECT_EQ(MediaBar::buttonNamed(QStringLiteral("Rewind")), BarButton::None);

    // A disabled button, or a disabled screen around the bar, takes no click.
    bar->button(QStringLiteral("Play"))->setEnabled(false);
    EXPECT_EQ(bar->enabledButtons(),
              (QStringList{"Eject", "Pause", "Stop", "Step", "Back", "Next", "Prev"}));
    EXPECT_FALSE(bar->clickByName(QStringLiteral("Play")));
    // Disabling a parent widget disables its children too, so the bar's buttons all drop out
    // without being touched one by one.
    screen.setEnabled(false);
    EXPECT_TRUE(bar->enabledButtons().isEmpty());
    EXPECT_FALSE(bar->clickByName(QStringLiteral("Stop")));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(log.ops.size(), ops);
    screen.setEnabled(true);
    // Enabling the screen brings back 7 buttons, not 8: Play was disabled on its own, and Qt keeps
    // such a child disabled when its parent is enabled again.
    EXPECT_EQ(bar->enabledButtons().size(), 7);
}
