#pragma once

#include "platform/MediaPlayer.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ombrix::test {

// Files made once per run in a temporary folder: WAVs written here, videos by the ffmpeg tool.
struct MediaFiles {
    QString tone500;         // 0.5 s, 440 Hz, 22.05 kHz mono 16-bit
    QString tone1000;        // 1.0 s, 880 Hz, 44.1 kHz stereo 16-bit
    QString blip;            // 10 ms
    QString truncated;       // header promises 1 s, 0.2 s present
    QString empty;           // 0 bytes
    QString garbage;         // text under a .mpg name
    QString badCodec;        // WAV with a format tag no decoder knows
    QString mpeg;            // MPEG-1 system stream, 352x240, 2 s, with sound
    QString avi;             // AVI, MS Video 1, 160x120 flat colour, 1 s, PCM sound
    QString aviNoVideoCodec; // the AVI with its picture codec renamed to one nobody decodes
    QString missing;
};

const MediaFiles& mediaFiles();

// Writes a PCM WAV of a sine tone; dataBytesClaimed overrides the data size in the header.
void writeToneWav(const QString& path, int rate, int channels, double seconds, double hz,
                  qint64 dataBytesClaimed = -1);

// Runs the event loop until the condition holds or timeoutMs passed; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);

// Collects the trace events of one player.
class EventLog : public QObject {
public:
    explicit EventLog(QObject* source);
    QStringList ops;
    QStringList files;
    QList<bool> waits;
};

} // namespace ombrix::test
