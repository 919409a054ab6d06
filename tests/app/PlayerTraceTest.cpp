// Any player, wired once, reports into the trace under the names the program spelt.
#include "support/Harness.h"

#include "app/PlayerTrace.h"
#include "platform/MediaPlayer.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

TEST(PlayerTrace, APlayerReportsTheSpeltPathAndItsErrors)
{
    TestDisc disc;
    disc.wave(QStringLiteral("demo/umi.avi"), 400);
    Harness h(disc);
    std::unique_ptr<MediaPlayer> avi(h.backend.createPlayer(QStringLiteral("AVI"), nullptr));
    WirePlayerToTrace(*h.shell, *avi);

    // The disc's index spells the name in its own way; the player opens the file that is
    // there, and the trace keeps the spelling.
    SetPlayerFile(*h.shell, *avi,
                  h.shell->contentPath(QStringLiteral("\\DEMO\\"), QStringLiteral("Umi.AVI")));
    EXPECT_EQ(
        avi->fileName(),
        QFileInfo(QDir(disc.root()).filePath(QStringLiteral("demo/umi.avi"))).canonicalFilePath());
    avi->setWait(true);
    avi->command(MediaCommand::Open);
    EXPECT_TRUE(avi->isOpen());
    EXPECT_FALSE(avi->commandByName(QStringLiteral("Rewind")));
    avi->command(MediaCommand::Close);
    // A path that leads nowhere reaches the player as it is, and fails there.
    SetPlayerFile(*h.shell, *avi,
                  h.shell->contentPath(QStringLiteral("\\demo\\"), QStringLiteral("none.avi")));
    avi->command(MediaCommand::Open);

    QStringList events;
    for (const QJsonObject& o : h.log.events)
        events << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    EXPECT_EQ(
        events,
        (QStringList{
            R"({"ev":"media","file":"DEMO/Umi.AVI","op":"open","player":"AVI","t":0,"wait":true})",
            R"({"ev":"error","t":0,"text":"AVI: unknown media command \"Rewind\""})",
            R"({"ev":"media","file":"DEMO/Umi.AVI","op":"close","player":"AVI","t":0,"wait":false})",
            R"({"ev":"media","file":"demo/none.avi","op":"fail","player":"AVI","t":0,"wait":false})"}));
}
