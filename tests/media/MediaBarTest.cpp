// The bar raises one notification per button, before the button's own command runs.
#include "MediaFixtures.h"

#include "platform/media/FfmpegPlayer.h"
#include "platform/media/MediaBar.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

TEST(MediaBar, EachButtonNotifiesFirstThenRunsItsCommand)
{
    media::FfmpegPlayer player(QStringLiteral("AVI"));
    EventLog log(&player);
    player.setFileName(mediaFiles().tone1000);
    player.command(QStringLiteral("Open"));
    MediaBar bar(&player);
    bar.resize(360, 30);

    // What the player had seen when each notification arrived.
    QList<int> notified;
    QList<int> opsAtNotice;
    QObject::connect(&bar, &MediaBar::buttonClicked, [&](int n) {
        notified << n;
        opsAtNotice << int(log.ops.size());
    });

    const struct {
        int button;
        QStringList opsAfter; // events the click adds
    } table[] = {
        {1, {}}, {2, {"play"}}, {3, {"stop"}}, {2, {"play"}}, {4, {"stop"}},
        {5, {}}, {6, {}},       {7, {}},       {8, {"prev"}},
    };
    for (const auto& row : table) {
        const int before = int(log.ops.size());
        bar.button(row.button)->click();
        EXPECT_EQ(notified.last(), row.button);
        EXPECT_EQ(opsAtNotice.last(), before) << "button " << row.button << " notified late";
        EXPECT_EQ(log.ops.mid(before), row.opsAfter) << "button " << row.button;
    }
    EXPECT_EQ(notified.size(), 9);
    EXPECT_EQ(bar.button(0), nullptr);
    EXPECT_EQ(bar.button(9), nullptr);
}

TEST(MediaBar, AHandlerThatDeletesTheBarStopsItsCommand)
{
    media::FfmpegPlayer player(QStringLiteral("AVI"));
    EventLog log(&player);
    player.setFileName(mediaFiles().tone500);
    player.command(QStringLiteral("Open"));
    auto* bar = new MediaBar(&player);
    QObject::connect(bar, &MediaBar::buttonClicked, [&](int) { delete bar; });
    bar->button(2)->click();
    EXPECT_EQ(log.ops, (QStringList{"open"}));
}
