#pragma once

#include "order/GuidePage.h"

namespace ombrix {

// The last page of the ordering guide: back to the third page, or to the first.
class HANBAI4 : public GuidePage {
    Q_OBJECT
public:
    explicit HANBAI4(Shell& shell);

private:
    ImageHandle Image5; // previous
};

} // namespace ombrix
