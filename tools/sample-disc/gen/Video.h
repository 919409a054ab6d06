#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace ombrix::disc {

// Encodes a video file with the FFmpeg libraries: bit-exact mode, one thread, so that the same
// frames and samples give the same bytes.
struct VideoSpec {
    enum class Kind {
        MpegSystem, // MPEG-1 video + MPEG audio layer 2 in an MPEG-1 system stream (.mpg)
        Avi,        // MPEG-4 part 2 video + 16-bit PCM in an AVI file
    };
    Kind kind = Kind::MpegSystem;
    int width = 352;
    int height = 240;
    int fpsNum = 30000;
    int fpsDen = 1001;
    int frames = 300;
    int bitRate = 1150000;
    int sampleRate = 44100;
    std::function<QImage(int frame)> draw; // RGB32 frames of width x height
    std::vector<double> audio;             // mono samples at sampleRate
};

bool EncodeVideo(const VideoSpec& spec, const QString& path);

// The disc's videos: the two product videos under mpeg/ and the video demonstrations.
void WriteVideos(const QString& discRoot);

} // namespace ombrix::disc
