#pragma once

#include "app/Screen.h"

namespace ombrix {

// The black backdrop behind a program started from the disc. Escape on it while the game
// runs brings the main menu forward (still disabled until the game ends) and closes the
// backdrop; the game and its wait go on.
class Dummy : public Screen {
    Q_OBJECT
public:
    explicit Dummy(Shell& shell);

    // Repaints the box that covers the button area of the backdrop picture.
    void repaintCover();

protected:
    void loadRoutine() override;
    bool keyPreview(int key, Qt::KeyboardModifiers modifiers) override;

private:
    PictureHandle Picture1; // the black cover over the picture's buttons
};

} // namespace ombrix
