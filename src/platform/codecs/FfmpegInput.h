#pragma once

#include "platform/media/CodecLibrary.h"

#include <QString>

struct AVFormatContext;

namespace ombrix::codecs {

// The program's door to files inside disc images, given when the library is loaded.
void SetHost(const media::CodecHost& host);

// Opens a media file for demuxing: a file inside a disc image in use (read through our own
// read and seek callbacks, so that demuxers seek as they do in a plain file), else only a
// plain local file: a name from the disc must not reach the network or other protocols of
// the demuxers. False (and *ctx null) on failure.
bool OpenLocalMediaInput(AVFormatContext** ctx, const QString& path);
// Closes what OpenLocalMediaInput opened, freeing our input with it.
void CloseMediaInput(AVFormatContext** ctx);
// Reads the streams' parameters (avformat_find_stream_info). A wave file of plain PCM says
// them all in its header: a few packets are read for them, not the whole file.
int FindStreamInfo(AVFormatContext* ctx);

// Length of a wave, MPEG or AVI file in milliseconds as its container reports it; -1 when
// the file cannot be opened or read as media.
qint64 ProbeDurationMs(const QString& path);

} // namespace ombrix::codecs
