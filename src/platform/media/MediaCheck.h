#pragma once

#include <QSize>
#include <QString>

namespace ombrix {

// Whether a sound or video file really plays: it opens, and its streams give decoded sound
// and pictures. name is a real path or a name inside a disc image in use.
struct MediaCheck {
    bool opened = false;
    bool hasAudio = false;
    bool hasVideo = false;
    bool decoded = false; // every stream found gave decoded output
    QSize videoSize;
};

MediaCheck CheckMediaDecodes(const QString& name);

} // namespace ombrix
