#pragma once

#include <QString>
#include <QStringList>

namespace ombrix::disc {

// The narration, music and effect files under parts/WAV/.
QStringList NarrationNames(); // file01 .. file31, file05b, file06a
QStringList MusicNames();     // bgm1 .. bgm4b
void WriteSounds(const QString& discRoot);

} // namespace ombrix::disc
