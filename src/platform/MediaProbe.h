#pragma once

#include <QString>
#include <QtGlobal>

struct AVFormatContext;

namespace ombrix {

// Opens a media file for demuxing: a file inside a disc image in use (by the name its
// DiscFiles resolved), else only a plain local file: a name from the disc must not reach the
// network or other protocols of the demuxers. False (and *ctx null) on failure.
bool OpenLocalMediaInput(AVFormatContext** ctx, const QString& path);
// Closes what OpenLocalMediaInput opened.
void CloseMediaInput(AVFormatContext** ctx);
// Reads the streams' parameters (avformat_find_stream_info). A wave file of plain PCM says
// them all in its header: a few packets are read for them, not the whole file.
int FindStreamInfo(AVFormatContext* ctx);

// Length of a wave, MPEG or AVI file in milliseconds as its container reports it; -1 when
// the file cannot be opened or read as media.
qint64 ProbeDurationMs(const QString& path);

} // namespace ombrix
