#pragma once

#include "screens/browse/list2.h"

namespace ombrix {

// The demonstration catalogue: every title with a demonstration as pages of six
// thumbnails. It is the thumbnail pages screen with its own places, arrows that stay active
// with a single page, music that starts again on every page turn, and a back button that
// leads to the main menu.
class DEMO : public list2 {
    Q_OBJECT
public:
    explicit DEMO(Shell& shell);

private:
    static Variant Demonstrations();
};

} // namespace ombrix
