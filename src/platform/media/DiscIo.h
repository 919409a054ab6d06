#pragma once

#include <QString>

struct AVFormatContext;

namespace ombrix::media {

// Media files inside a disc image reach FFmpeg through an input of our own: read and seek
// callbacks over the disc's file, so that demuxers seek as they do in a plain file.
//
// Opens name for demuxing when it is a name of an image in use (DiscFiles::imageHolding).
// Returns false when it is not; *handled then says whether the name was an image's at all
// (true: the file is missing or not media, and nothing else should try it).
bool OpenDiscMediaInput(AVFormatContext** ctx, const QString& name, bool* handled);

// Closes a context opened by OpenDiscMediaInput or by a plain open, freeing our input with it.
void CloseDiscMediaInput(AVFormatContext** ctx);

} // namespace ombrix::media
