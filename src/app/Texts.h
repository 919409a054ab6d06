#pragma once

#include "platform/FormFont.h"

#include <QString>

namespace ombrix {

// The face every screen writes its texts in (IPA P Gothic stands in for it).
inline const QString& GothicFont = FormFontFamily;

// What a screen says when it cannot be built from the disc's content.
inline const QString SetupMessage = QStringLiteral("セットアップしてからやりなおしてください！");

} // namespace ombrix
