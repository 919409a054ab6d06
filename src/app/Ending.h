#pragma once

#include "app/Screen.h"

namespace ombrix {

class Timer;

// The closing picture, shown for three seconds; then the program ends. Nothing on it can
// be pressed, and it cannot be left early.
class ENDing : public Screen {
    Q_OBJECT
public:
    explicit ENDing(Shell& shell);
    Timer* Timer1() const { return timer1_; }

    static constexpr int ShowMs = 3000;

protected:
    void loadRoutine() override;

private:
    Timer* timer1_;
};

// Alt+F4 (F4 with exactly Alt held) on the screens that pass their keys here: every player
// stops, the ending screen loads, the sound window and the screen unload. Returns whether
// the key was the exit key.
bool CheckExitKey(Screen& screen, int key, Qt::KeyboardModifiers modifiers);

} // namespace ombrix
