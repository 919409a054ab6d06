/*
 * Declares the second guide page's next arrow, which lights with cell 1 of strip 2 instead of a
 * hidden holder's picture.
 */
#include "order/HANBAI2.h"

namespace ombrix {

HANBAI2::HANBAI2(Shell& shell)
    : GuidePage(shell, ScreenId::HANBAI2, QStringLiteral("han_j01.bmp"), ScreenId::HANBAI)
{
    declareStrip(2, strips::han_p2);
    Image5 = declare(ImageRow("Image5", {538, 358, 100, 43}, Hover::Cell(2, 1), Press,
                              [this] { goTo(ScreenId::HANBAI3); }));
    speak({{Image5, QStringLiteral("次へ")}});
}

} // namespace ombrix
