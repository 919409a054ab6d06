#pragma once

#include "app/Window.h"

namespace ombrix {

// The small launcher shown at start: the disc's opening picture and START, SETUP, CANCEL.
class StartMenu : public Window {
    Q_OBJECT
public:
    explicit StartMenu(Shell& shell);

    static const QString MissingDiscMessage;
    static const QString SetupFailedMessage;

    // Whether the launcher failed because the disc's pictures are missing (the program
    // then ends after the message).
    bool discMissing() const { return discMissing_; }

protected:
    void loadRoutine() override;
    void loadFailed(const LoadFailure& failure) override;
    // Enter starts the catalogue.
    Control* defaultControl() const override { return &Command3.control(); }

private:
    void start();
    void setup();
    void cancel();

    PictureHandle Picture1;    // the frame
    PictureHandle BasePicture; // the opening picture
    ButtonHandle Command3;     // START
    ButtonHandle Command1;     // SETUP
    ButtonHandle Command4;     // CANCEL
    bool discMissing_ = false;
};

} // namespace ombrix
