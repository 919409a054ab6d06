#pragma once

#include "gen/Scenes.h"

#include <QString>

namespace ombrix::disc {

// parts/menu: backgrounds, strips, hover holders, headers and the small pieces of screens.
void WriteMenuPictures(const QString& discRoot, const Scenes& scenes);
// parts/small and parts/large: the titles' thumbnails and detail pictures.
void WriteTitlePictures(const QString& discRoot);
// exe/icon1.ico
void WriteIcon(const QString& discRoot);

} // namespace ombrix::disc
