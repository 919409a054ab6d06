#pragma once

#include "order/GuidePage.h"

namespace ombrix {

// The first page of the ordering guide. Its next arrow lights with the picture of a hidden
// holder below the canvas; its back button returns to the screen that opened the guide.
class HANBAI : public GuidePage {
    Q_OBJECT
public:
    explicit HANBAI(Shell& shell);

protected:
    void loadHolders() override;

private:
    ImageHandle Image5; // next
    ImageHandle Image2; // holds the next arrow's hover picture
};

} // namespace ombrix
