#pragma once

#include "app/Screen.h"

namespace ombrix {

// The quiz result: the score (left answers) chooses the result picture and narration, the
// recommended titles of the quiz index and the strip that lights their lines. A title line
// opens the title's detail page; the commentary button shows the commentary over this
// screen, which waits hidden until it comes back; back starts the quiz over. Coming back
// from the detail page the result shows again without its narration.
class Quiz2 : public Screen {
    Q_OBJECT
public:
    explicit Quiz2(Shell& shell);

    // The number of answers 0..4 that chose the left picture.
    static qint16 ScoreOf(const std::array<qint16, 6>& answers);

protected:
    void loadRoutine() override;
    void mouseOverControl(Control& c) override;

private:
    void overLine(int i);
    void openTitle(int i);
    void commentary();
    void back();

    ImageHandle Image2;                // the commentary button
    ImageHandle Image5;                // hidden: holds the commentary button's hover picture
    std::array<ImageHandle, 3> Image6; // the title lines
};

} // namespace ombrix
