#pragma once

#include "app/Screen.h"

namespace ombrix {

// Ordering by telephone: a picture that tells how, with the back, menu and end buttons.
class HANBAI6T : public Screen {
    Q_OBJECT
public:
    explicit HANBAI6T(Shell& shell);

protected:
    void loadRoutine() override;
};

} // namespace ombrix
