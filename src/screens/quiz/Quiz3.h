#pragma once

#include "app/Screen.h"

namespace ombrix {

// The commentary on the quiz result, shown over the hidden result screen. Its return area
// and its back button bring the result back as it was left, silently; the main menu button
// closes the result as well.
class Quiz3 : public Screen {
    Q_OBJECT
public:
    explicit Quiz3(Shell& shell);

protected:
    void loadRoutine() override;

private:
    void backToResult();

    ImageHandle Image2; // the return area
};

} // namespace ombrix
