/*
 * Configures the list2 base with its own places, arrow behaviour, back target and sounds, and adds
 * no behaviour beyond that.
 */
#include "screens/browse/DEMO.h"

namespace ombrix {

// Runs while the base constructor's argument is evaluated, before the object exists, so it must
// not depend on members.
list2::Variant DEMO::Demonstrations()
{
    return {.id = ScreenId::DEMO,
            .header = {42, 24, 559, 49},
            .panelLeft = 91 + 2.0 / 3,
            .previous = {38, 230, 55, 53},
            .next = {561, 230, 55, 53},
            .back = ScreenId::Menu,
            .panelFirst = true,
            .singlePageDisables = false,
            .turnRestartsMusic = true,
            .enableBeforeSpeaking = false,
            .narration = QStringLiteral("file23"),
            .music = QStringLiteral("bgm3")};
}

DEMO::DEMO(Shell& shell) : list2(shell, Demonstrations()) {}

} // namespace ombrix
