#pragma once

#include "order/GuidePage.h"

namespace ombrix {

// The second page of the ordering guide: on to the third page, or back to the first.
class HANBAI2 : public GuidePage {
    Q_OBJECT
public:
    explicit HANBAI2(Shell& shell);

private:
    ImageHandle Image5; // next
};

} // namespace ombrix
