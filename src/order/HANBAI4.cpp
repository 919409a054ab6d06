/*
 * Declares the last guide page, whose single arrow lights with cell 0 of strip 2 and goes back one
 * page.
 */
#include "order/HANBAI4.h"

namespace ombrix {

HANBAI4::HANBAI4(Shell& shell)
    : GuidePage(shell, ScreenId::HANBAI4, QStringLiteral("han_j03.bmp"), ScreenId::HANBAI)
{
    declareStrip(2, strips::han_p2);
    Image5 = declare(ImageRow("Image5", {18, 358, 100, 49}, Hover::Cell(2, 0), Press,
                              [this] { goTo(ScreenId::HANBAI3); }));
    speak({{Image5, QStringLiteral("前へ")}});
}

} // namespace ombrix
