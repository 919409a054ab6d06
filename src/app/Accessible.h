#pragma once

#include "app/ScreenId.h"

#include <QString>

namespace ombrix {

// What a screen reader says a window is, in Japanese.
QString ScreenTitle(ScreenId id);

// Lets screen readers see the catalogue's own controls: picture buttons as push buttons
// with their press action, line strips as lists, pictures from the disc as graphics, every
// window and control at its real place on the display at every scale. Once, after the
// application object exists.
void InstallAccessibility();

} // namespace ombrix
