#pragma once

#include <QString>

namespace ombrix {

// The Japanese proportional Gothic of the catalogue's entry fields and the printed order
// form.
inline const QString FormFontFamily = QStringLiteral("ＭＳ Ｐゴシック");

// Makes FormFontFamily resolve to the installed proportional Japanese Gothic (IPA P Gothic,
// which like the original face draws 0x5C as the yen sign). Safe to call more than once.
void EnsureFormFont();

} // namespace ombrix
