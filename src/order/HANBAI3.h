#pragma once

#include "app/AppState.h"
#include "order/GuidePage.h"

namespace ombrix {

// The third page of the ordering guide, where the order method is chosen: by post, by
// telephone or by fax, each leading to the order list.
class HANBAI3 : public GuidePage {
    Q_OBJECT
public:
    explicit HANBAI3(Shell& shell);

private:
    // Order method i: 0 post, 1 telephone, 2 fax.
    void chooseMethod(OrderBy by);

    ImageHandle Image5;                // next
    ImageHandle Image6;                // previous
    std::array<ImageHandle, 3> Image7; // post (bottom), telephone (top), fax (middle)
};

} // namespace ombrix
