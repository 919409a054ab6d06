#pragma once

#include <QObject>

namespace ombrix {

class Shell;
class Timer;

// Watches every input event of the application, whichever window it goes to:
// - the idle reset: after the set time without input (a playing video counts as input while
//   it plays) the catalogue starts over for the next visitor;
// - in kiosk mode, the staff's quit key ends the catalogue;
// - outside kiosk mode, F12 saves the canvas as a picture and Alt+Enter switches between the
//   whole display and a window.
class InputWatch : public QObject {
    Q_OBJECT
public:
    explicit InputWatch(Shell& shell, QObject* parent = nullptr);
    ~InputWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void input();
    void idle();
    bool key(const QEvent& event);
    void screenshot();

    Shell& shell_;
    Timer* idleTimer_ = nullptr;
};

} // namespace ombrix
