#pragma once

#include "app/Control.h"
#include "app/Rows.h"
#include "app/ScreenId.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QJsonArray;
class QKeyEvent;
class QTouchEvent;
class QWheelEvent;

namespace ombrix {

class Shell;

// Raised by a load routine step that cannot go on (a missing picture, a missing icon);
// caught where the load routine began, never across a screen.
struct LoadFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A top-level window of the catalogue made of a table of controls plus handlers: the
// launcher, every full-screen screen, the print window. It routes mouse events to the
// table (hover, press- and click-acting controls), gives keys to keyPreview first, and
// describes itself for the dump.
class Window : public QWidget {
    Q_OBJECT
public:
    Window(Shell& shell, ScreenId id);
    ~Window() override;

    ScreenId id() const { return id_; }
    QString screenName() const { return ScreenName(id_); }
    Shell& shell() const { return shell_; }

    // Runs the load routine; false when it failed (its own failure handling has run).
    bool load();

    // Show, hide, enable and disable, as traces record them.
    void showScreen();
    void hideScreen();
    void setScreenEnabled(bool enabled);
    // Draws now what waits to be drawn, and the part of the window that uncovered (in screen
    // coordinates: a message box that has just closed) covered, before a long job holds up
    // the event loop.
    void drawNow(const QRect& uncovered);

    Control* control(const QString& name, int index = -1) const;
    // "Image3(0)" or "List3".
    Control* controlByFullName(const QString& fullName) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* controlAt(QWidget* w) const;

    // Writes a screen event (load, show, hide, enable, disable, unload) to the trace.
    void trace(const QString& op);
    // Stops every timer of the window (on unload).
    void stopTimers();

    // Set when Screens has unloaded this window: nothing of it runs any more.
    bool isUnloaded() const { return unloaded_; }
    void markUnloaded();

    // Where design point p of the canvas lies in this window's pixels.
    virtual QPointF designToWindow(const QPointF& p) const;

    // A control that shows lines of its own (a strip of titles): keys move a current line
    // and act on it, the wheel scrolls it.
    struct Lines {
        std::function<int()> count;
        std::function<int()> current;          // -1 when no line is current
        std::function<void(int)> setCurrent;   // marks the line and scrolls it into view
        std::function<void(int)> open;         // what a press on the line does
        std::function<void(int steps)> scroll; // the wheel: lines down (negative: up)
        std::function<QString(int)> text;      // what a screen reader reads of a line
        int page = 10;                         // lines that Page Up and Page Down move
    };

    // Whether windows are drawn on a display, where they stack and pop up. Windows drawn off
    // any screen (scripted runs, tests) have no stacking order to change, and their platform
    // says so on every raise or popup.
    static bool onRealDisplay();

    // Keyboard use: the control that has the keyboard's attention, if any.
    Control* keyboardControl() const;
    // What Enter does on a control (a completed click, or the press where it acts on the
    // press); also a screen reader's press action.
    void press(Control& c) { actOn(c); }
    bool hasLines(const Control& c) const;
    QString currentLineText(const Control& c) const;

protected:
    // The window's load routine. Throws LoadFailure where a step fails that the screen does
    // not survive.
    virtual void loadRoutine() = 0;
    // What the screen does when its load routine failed. The default: default cursor and
    // "セットアップしてからやりなおしてください！".
    virtual void loadFailed(const LoadFailure& failure);

    // Keys reach this first (key preview); true when handled.
    virtual bool keyPreview(int key, Qt::KeyboardModifiers modifiers);

    // Mouse moves over the window or its canvas outside every control.
    virtual void mouseOverBackground() {}
    // Mouse moves over a control.
    virtual void mouseOverControl(Control&) {}

    // One typed row of a control table; the widget becomes a child of parent, and the
    // handle is what the window keeps of it.
    template <class W> Handle<W> declare(Row<W> row, QWidget* parent)
    {
        return Handle<W>(declareOne(row.def, parent));
    }
    // Runs a control's handler unless this window is unloading.
    template <class F, class... A> void runHandler(const F& handler, A&&... args)
    {
        if (handler && !unloaded_)
            handler(std::forward<A>(args)...);
    }
    // Puts the widget where its design rect says, converted to this display.
    virtual void placeControl(Control& c);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The window itself shows only its background: it is not drawn again when it is enabled
    // or disabled unless that background changes, nor when it takes or loses the keyboard
    // focus (it takes it at every enable, and draws no mark for it). Its controls that look
    // different then draw themselves again.
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
    // The window system asks the window to close (Alt+F4 on a desktop). It is never closed
    // by that; a screen that answers Alt+F4 overrides this to take the same path as the key.
    virtual bool closeRequested();

    // Units per pixel of the display this window is on.
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;

    // The enabled state a window is created with (not traced).
    void setInitiallyEnabled(bool enabled);

    // Keyboard use. Escape acts on the back control where a screen has one; Enter acts on
    // the default control before any other key has been used.
    virtual Control* backControl() const { return nullptr; }
    virtual Control* defaultControl() const { return nullptr; }
    void declareLines(Control& c, Lines lines);
    // What a screen reader calls the controls, one line each.
    struct Spoken {
        template <class W>
        Spoken(const Handle<W>& h, QString said) : control(&h.control()), name(std::move(said))
        {
        }
        Spoken(Control& c, QString said) : control(&c), name(std::move(said)) {}
        Control* control;
        QString name;
    };
    void speak(std::initializer_list<Spoken> names);
    template <class W> void declareLines(const Handle<W>& h, Lines lines)
    {
        declareLines(h.control(), std::move(lines));
    }
    // Buttons that are the lines of one list (title lines, thumbnails): Home and End go to
    // its first and last line that can be reached, Page Up and Page Down too where the
    // screen gives them no meaning of its own.
    template <class W, size_t N> void declareLineButtons(const std::array<Handle<W>, N>& lines)
    {
        std::vector<Control*> group;
        for (const Handle<W>& h : lines)
            group.push_back(&h.control());
        lineButtons_.push_back(std::move(group));
    }

private:
    Control& declareOne(const ControlDef& def, QWidget* parent);
    bool mouseEvent(Control* c, QWidget* w, QEvent* event);
    // A finger on a touch screen (WindowTouch.cpp): Qt hands a touch that no widget takes
    // on as mouse events from the touch screen; these add what a finger needs.
    bool fingerEvent(QTouchEvent* te);
    bool fromFinger(const QMouseEvent* me) const;
    bool touchPress(Control& c, QWidget* w, QMouseEvent* me);
    bool touchMove(Control& c, QWidget* w, QMouseEvent* me);
    bool touchRelease(Control& c, QWidget* w, QMouseEvent* me);
    bool scrollsByDrag(const Control& c) const;
    void dragScroll(Control& c, double dy);
    bool keyEvent(QObject* watched, QKeyEvent* event);
    // Keyboard use (WindowKeys.cpp).
    bool navigationKey(QKeyEvent* event);
    bool linesKey(Control& c, int key);
    bool lineButtonsKey(Control& c, int key);
    bool wheelEvent(Control* c, QWheelEvent* event);
    std::vector<Control*> focusOrder() const;
    QRectF canvasDesignRect(const Control& c) const;
    Control* nextInDirection(Control* from, int key) const;
    void focusControl(Control* c);
    void actOn(Control& c);
    void followFocus(QWidget* now);
    void restoreKeyboardFocus();
    void connectNotices(Control& c);

    Shell& shell_;
    ScreenId id_;
    std::vector<std::unique_ptr<Control>> controls_;
    QPointer<QWidget> pressedOn_;
    // A finger down on a control that a drag scrolls: a tap or a drag, told apart by how far
    // the finger moves before it lifts.
    struct TouchDrag {
        QPointer<QWidget> on;
        QPointF start;    // where the finger went down, in the control
        QPointF startGlobal;
        double lastY = 0; // global y already turned into scrolling
        bool dragging = false;
    };
    TouchDrag touch_;
    QPointer<QWidget> fingerOn_; // the picture or button a finger went down on
    bool fingerSends_ = false;   // the mouse events being sent stand for a finger
    std::vector<std::pair<Control*, Lines>> lines_;
    std::vector<std::vector<Control*>> lineButtons_;
    QPointer<QWidget> ring_; // the focus ring over the canvas, made with keyboard use
    QPointer<QWidget> lastFocus_; // the control that had the focus last
    QPointer<QWidget> focusBeforeDisable_;
    QMetaObject::Connection focusWatch_;
    bool unloaded_ = false;
    bool shownTraced_ = false;
    bool enabledTraced_ = true;
};

} // namespace ombrix
