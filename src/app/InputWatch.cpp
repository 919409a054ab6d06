/*
 * Filters the whole application's events to restart an idle catalogue and to act on a few global
 * keys before a screen gets them. Each input event is reported to the shell, and key presses then
 * go through key(), whose result decides whether the event is swallowed. The idle timer is armed
 * by the shell's userInput signal, not by the filter itself. When it runs out, idle() either arms
 * it again or starts the catalogue over.
 */
#include "app/InputWatch.h"

#include "app/Screen.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "platform/Clock.h"
#include "platform/Screenshots.h"
#include "platform/TextOutput.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

namespace ombrix {

namespace {

constexpr int MsPerMinute = 60 * 1000;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

// Without an idle reset no timer is created and idleTimer_ stays null, which input() checks for;
// the filter is installed either way because the keys need it.
InputWatch::InputWatch(Shell& shell, QObject* parent) : QObject(parent), shell_(shell)
{
    if (shell_.options().idleResetMinutes > 0) {
        idleTimer_ = shell_.clock().createTimer(this);
        idleTimer_->setSingleShot(true);
        connect(idleTimer_, &Timer::timeout, this, [this] { idle(); });
        // Armed by the first input after a start: a catalogue nobody has touched since it
        // started over has nothing to forget.
        connect(&shell_, &Shell::userInput, this, [this] { input(); });
    }
    qApp->installEventFilter(this);
}

InputWatch::~InputWatch()
{
    qApp->removeEventFilter(this);
}

// Each input starts the timer with the full span again. The product fits an int: the largest
// setting read from the file, 1440 minutes, is 86,400,000 ms.
void InputWatch::input()
{
    if (idleTimer_)
        idleTimer_->start(shell_.options().idleResetMinutes * MsPerMinute);
}

void InputWatch::idle()
{
    // The video is looked at only when the timer runs out, and a playing one buys another full
    // span. With 3 minutes set and a video that ends 1 minute after such a renewal, the reset
    // comes 2 minutes after its end.
    if (shell_.videoPlaying()) {
        input();
        return;
    }
    shell_.startOver(QStringLiteral("idle"));
}

bool InputWatch::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched);
    if (!isInput(event->type()))
        return false;
    // Reported before the key is examined, so a key that is swallowed below still counts as input.
    shell_.noteInput();
    if (event->type() == QEvent::KeyPress)
        return key(*event);
    return false;
}

// Call only for KeyPress events, since the cast is unchecked. Returning true keeps the key from
// the screens.
bool InputWatch::key(const QEvent& event)
{
    const auto& k = static_cast<const QKeyEvent&>(event);
    // Dropping the other modifiers matters for the keypad: its Enter carries KeypadModifier and
    // would not equal Alt+Enter below.
    const Qt::KeyboardModifiers held = k.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                        Qt::AltModifier | Qt::MetaModifier);
    const QKeyCombination pressed(held, static_cast<Qt::Key>(k.key()));
    const RunOptions& o = shell_.options();
    const bool altEnter = pressed == QKeyCombination(Qt::AltModifier, Qt::Key_Return) ||
                          pressed == QKeyCombination(Qt::AltModifier, Qt::Key_Enter);
    if (o.kiosk) {
        // The emptiness test guards quitKey[0]. The quit key is compared first, so a staff key of
        // Alt+F4 ends the program instead of being swallowed below.
        if (!o.quitKey.isEmpty() && pressed == o.quitKey[0]) {
            shell_.exitProgram(0);
            return true;
        }
        // No screen sees the exit key, and the exhibit stays on the whole display:
        // visitors cannot end it nor reach the desktop.
        return altEnter || pressed == QKeyCombination(Qt::AltModifier, Qt::Key_F4);
    }
    // Reached only outside kiosk mode, as the branch above returns in every case; F12 therefore
    // takes no picture in an exhibition. Repeats are swallowed as well, so no screen sees them.
    if (altEnter) {
        // Repeats of a held key switch once.
        if (!k.isAutoRepeat())
            shell_.toggleWindowed();
        return true;
    }
    if (pressed == QKeyCombination(Qt::Key_F12)) {
        screenshot();
        return true;
    }
    return false;
}

void InputWatch::screenshot()
{
    Window* top = shell_.screens().topVisible();
    if (!top)
        return;
    // A screen's base picture is preferred to the whole window; other windows, and screens without
    // one, are drawn whole.
    QWidget* canvas = top;
    if (auto* screen = qobject_cast<Screen*>(top); screen && screen->basePicture())
        canvas = screen->basePicture();
    // Drawn afresh at one image pixel a design pixel, whatever the display's scale.
    QImage image(canvas->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    // A new QImage holds uninitialised memory, so parts the canvas does not paint need a defined
    // colour.
    image.fill(Qt::black);
    canvas->render(&image);
    const QString file = SaveScreenshot(image);
    if (file.isEmpty())
        PrintError(QStringLiteral("ombrix: the screenshot could not be saved\n"));
    else
        PrintError(QStringLiteral("ombrix: screenshot %1\n").arg(file));
}

} // namespace ombrix
