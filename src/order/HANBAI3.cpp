/*
 * Builds the page where the order method is chosen and passes the choice on to the order list
 * through the shared application state.
 */
#include "order/HANBAI3.h"

#include "app/Shell.h"

namespace ombrix {

HANBAI3::HANBAI3(Shell& shell)
    : GuidePage(shell, ScreenId::HANBAI3, QStringLiteral("han_j02.bmp"), ScreenId::HANBAI)
{
    declareStrip(2, strips::han_p2);
    declareStrip(3, strips::han_p1);
    // Makes one click handler per method; by is captured by value because the handler runs after
    // the constructor has returned.
    const auto method = [this](OrderBy by) { return [this, by] { chooseMethod(by); }; };
    const auto cell = [](int strip, int n) { return Hover::Cell(strip, n); };
    Image6 = declare(ImageRow("Image6", {18, 358, 91, 46}, cell(2, 0), Click,
                              [this] { goTo(ScreenId::HANBAI2); }));
    Image5 = declare(ImageRow("Image5", {538, 358, 97, 43}, cell(2, 1), Press,
                              [this] { goTo(ScreenId::HANBAI4); }));
    Image7[1] = declare(ImageRow({"Image7", 1}, {400, 250, 121, 31}, cell(3, 1), Click,
                                         method(OrderBy::Telephone)));
    Image7[2] = declare(ImageRow({"Image7", 2}, {400, 288, 121, 31}, cell(3, 2), Click,
                                         method(OrderBy::Fax)));
    Image7[0] = declare(
        ImageRow({"Image7", 0}, {400, 326 + 1.0 / 3, 121, 31}, cell(3, 0), Click,
                 method(OrderBy::Post)));
    speak({{Image5, QStringLiteral("次へ")},
           {Image6, QStringLiteral("前へ")},
           {Image7[0], QStringLiteral("郵便で注文")},
           {Image7[1], QStringLiteral("電話で注文")},
           {Image7[2], QStringLiteral("ファックスで注文")}});
}

void HANBAI3::chooseMethod(OrderBy by)
{
    // The method is stored in goTo's prepare step, which comes before the next screen, so it is
    // set by the time HANBAI5's next button picks the customer screen from it.
    goTo(ScreenId::HANBAI5, [this, by] {
        shell().state.OrderMethod = static_cast<qint16>(by);
        return true;
    });
}

} // namespace ombrix
