#pragma once

#include <QImage>
#include <QString>

namespace ombrix {

// Saves a screenshot as PNG in the user's pictures folder ($XDG_PICTURES_DIR, else
// ~/Pictures), named after the local time: ombrix-YYYYMMDD-HHMMSS.png (-2, -3 ... when that
// name is taken). Returns the file's path; empty when it could not be written.
QString SaveScreenshot(const QImage& image);

} // namespace ombrix
