#pragma once

#include "app/Screen.h"

namespace ombrix {

// The intro of the main menu's media entries: two product videos and the game. A full
// picture with its narration and a start button that hands the video to the video player
// or runs the game and waits for it. Back and menu both return to the hidden main menu.
class JO : public Screen {
    Q_OBJECT
public:
    explicit JO(Shell& shell);

    // The intro picture and narration of media entry 1..3; empty for any other entry.
    static QString PictureFor(int entry);
    static QString NarrationFor(int entry);

    static const QString GameProgram; // under DataRoot

protected:
    void loadRoutine() override;

private:
    void start();
    // False when the catalogue ended while the game ran.
    bool runGame();
    void backToMenu();

    ImageHandle Image5; // start
    ImageHandle Image3; // back
    ImageHandle Image4; // main menu
    ImageHandle Image1; // end
    ImageHandle Image2; // hidden holder of the start button's hover picture
};

} // namespace ombrix
