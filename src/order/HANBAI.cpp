/*
 * Sets up the first guide page; the constructor declares both images, while the hover picture
 * itself goes into the hidden holder in loadHolders.
 */
#include "order/HANBAI.h"

#include "app/Shell.h"

namespace ombrix {

HANBAI::HANBAI(Shell& shell)
    : GuidePage(shell, ScreenId::HANBAI, QStringLiteral("han_01.bmp"), ScreenId::None)
{
    Image5 = declare(ImageRow("Image5", {454 + 2.0 / 3, 312, 124, 43}, Hover::Holder("Image2"),
                              Press, [this] { goTo(ScreenId::HANBAI2); }));
    Image2 = declare(ImageRow("Image2", {454 + 2.0 / 3, 528, 124, 43}).hidden());
    speak({{Image5, QStringLiteral("次へ")}});
}

void HANBAI::loadHolders()
{
    loadPictureInto(Image2, QStringLiteral("han_p3.bmp"));
}

} // namespace ombrix
