#pragma once

#include "app/Screen.h"

namespace ombrix {

class Timer;

// The intro picture of a title's demonstration, shown for 3.5 seconds over the backdrop;
// then the demonstration program runs and the catalogue waits for it, or a video
// demonstration goes to the video player. It takes no input.
class Demosetu : public Screen {
    Q_OBJECT
public:
    explicit Demosetu(Shell& shell);

    static constexpr int IntroMs = 3500;
    // The intro picture for a demonstration kind ("A", "I", "V").
    static QString PictureFor(const QString& kind);

    Timer* Timer1() const { return timer1_; }

protected:
    void loadRoutine() override;

private:
    void runDemonstration();
    // Back to the title page as after a program: shown, its music.
    void showReturnScreen();
    bool playVideo();

    Timer* timer1_;
};

} // namespace ombrix
