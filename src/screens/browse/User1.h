#pragma once

#include "app/Screen.h"

namespace ombrix {

// The page of one kind of user (UserType): its own background and three title lines that
// stand for the first three titles of the selection. A click on a line opens that title's
// detail page; the back button returns to the choice of kinds without its greeting.
class User1 : public Screen {
    Q_OBJECT
public:
    explicit User1(Shell& shell);

    static constexpr int Lines = 3;

    // The background and the line strip of kind k (0..3): "voice1.bmp", "voice1_b.bmp" ...
    static QString BackgroundFor(int k);
    static QString LineStripFor(int k);

protected:
    void loadRoutine() override;

private:
    void openLine(int i);
    void back();

    std::array<ImageHandle, Lines> Image2; // the title lines
};

} // namespace ombrix
