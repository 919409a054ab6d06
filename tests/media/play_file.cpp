// Plays one file through the media back end to its end: ombrix_media_play FILE
// Prints whether a sound device was used, so a caller can tell a silent run, and how long
// the play took.
#include "platform/media/FfmpegBackend.h"

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ombrix_media_play FILE\n");
        return 2;
    }
    const bool device = !QMediaDevices::defaultAudioOutput().isNull();
    std::printf("device: %s\n", device ? "yes" : "none");
    auto backend = ombrix::createFfmpegBackend();
    std::unique_ptr<ombrix::MediaPlayer> player(
        backend->createPlayer(QStringLiteral("MM2"), nullptr));
    player->setFileName(QString::fromLocal8Bit(argv[1]));
    player->command(ombrix::MediaCommand::Open);
    if (!player->isOpen()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    player->setWait(true);
    QElapsedTimer took;
    took.start();
    player->command(ombrix::MediaCommand::Play);
    std::printf("position: %lld\n", static_cast<long long>(player->position()));
    std::printf("took: %lld ms\n", static_cast<long long>(took.elapsed()));
    // The player goes on feeding a slow device after its end; give it time to play out.
    QThread::msleep(1500);
    return device ? 0 : 3;
}
