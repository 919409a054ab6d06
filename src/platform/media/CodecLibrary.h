#pragma once

// The door between the program and its codec libraries. Every file that is not a plain PCM
// wave file is demuxed and decoded in the playback library (libombrix_codecs.so: the formats
// and codecs of the time, small in memory); the archive export's transcodes go through the
// transcoder (libombrix_transcoder.so: the whole of FFmpeg, with its encoders). Each is loaded
// the first time it is needed, so that the program starts, and plays the disc's sounds,
// without FFmpeg in memory.

#include "platform/media/MediaCheck.h"
#include "platform/media/MediaFile.h"
#include "platform/media/WebmTranscoder.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

namespace ombrix::media {

// What the program lends the library: files inside a disc image in use.
struct CodecHost {
    // Opens name when it is a name of an image in use (*inside: the name within the image).
    // *handled says whether the name was an image's at all: when it was and this returns
    // null, the file is missing and nothing else should try it.
    std::unique_ptr<QIODevice> (*openDiscFile)(const QString& name, bool* handled,
                                               QString* inside);
};

// The transcoder fills every entry; the playback library leaves the last two null.
struct CodecTable {
    int abi;
    std::unique_ptr<MediaSource> (*open)(const QString& path, const PcmFormat& pcm,
                                         bool decodePictures);
    qint64 (*probeDurationMs)(const QString& path);
    TranscodeResult (*transcodeToWebm)(const QString& input, const QString& output,
                                       const TranscodeOptions& options,
                                       const std::function<void(qint64, qint64)>& progress);
    bool (*isPlainPcmWave)(const QString& input);
};

// Raised whenever CodecHost, CodecTable or a type they pass changes, so that a program never
// calls a library built from other sources.
constexpr int CodecAbi = 2;
constexpr const char* CodecLibraryName = "libombrix_codecs.so";
constexpr const char* TranscoderLibraryName = "libombrix_transcoder.so";
constexpr const char* CodecEntryName = "ombrix_codec_table";
using CodecEntry = const CodecTable* (*)(const CodecHost* host);

// The loaded playback library's table; null (and a warning, once) when it cannot be loaded.
// The first call loads it; calls meanwhile wait for that load.
const CodecTable* Codecs();
// The same for the transcoder (about 60 ms to load).
const CodecTable* Transcoder();
// Loads the library in the background, once; returns at once.
void PrepareCodecs();

// The bytes of a media file, as the library is lent them: a file inside a disc image in use,
// else a plain local file. Null when it cannot be opened.
std::unique_ptr<QIODevice> OpenMediaBytes(const QString& path);

} // namespace ombrix::media
