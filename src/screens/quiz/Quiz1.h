#pragma once

#include "app/Screen.h"

namespace ombrix {

// The five questions, one after another on the same screen. Each is answered by a click on
// the left or the right picture; every answer is final (there is no back button: a cover
// picture lies where the other screens have it). The fifth answer opens the result.
class Quiz1 : public Screen {
    Q_OBJECT
public:
    explicit Quiz1(Shell& shell);

protected:
    void loadRoutine() override;

private:
    // j: 0 the left picture, 1 the right one.
    void answer(int j);
    void record(int j);
    // The picture and narration of the question at QuestionIndex.
    void showQuestion();

    std::array<ImageHandle, 2> Image2; // the answers: left, right
    PictureHandle Picture1;            // the cover over the back button's place
};

} // namespace ombrix
