#pragma once

#include "app/Screen.h"

namespace ombrix {

class Timer;

// The quiz's opening: its picture and narration, then on by itself to the questions once
// the narration has ended. Back, main menu and end stay usable while it speaks.
class Quiz0 : public Screen {
    Q_OBJECT
public:
    explicit Quiz0(Shell& shell);

    Timer* Timer1() const { return timer1_; }
    static constexpr int WatchMs = 500;

protected:
    void loadRoutine() override;

private:
    void watchNarration();

    Timer* timer1_;
};

} // namespace ombrix
