#pragma once

#include "app/Controls.h"
#include "app/Pictures.h"
#include "app/StripTable.h"
#include "app/Window.h"

#include <array>
#include <functional>
#include <vector>

namespace ombrix {

// A full-screen screen: a black borderless window covering the display with the 640 x 480
// canvas BasePicture centred in it. A screen declares its controls in one table, keeps the
// handles of those it touches, and writes its handlers; everything shared lives here:
// FitToScreen, pictures and strips, the hover rule, IconReset, the hand-over to other
// screens and back, GoToOrderGuide, the end button and the standard button bar.
class Screen : public Window {
    Q_OBJECT
public:
    // canvasTop: the canvas's designed top in design pixels (-3 on the screens whose canvas
    // sits 3 pixels higher).
    Screen(Shell& shell, ScreenId id, double canvasTop = 0);

    // In a window, the window manager's close button and Alt+F4 end the catalogue from any
    // screen as Alt+F4 does on the main menu; on the full display only the screens that
    // answer the key take it.
    bool closeRequested() override;
    // Puts the window on the whole display or in a window of the canvas size, as the shell's
    // display mode says, and the canvas in it (at load, and when Alt+Enter switches).
    void placeWindow();

    PictureBox* basePicture() const { return base_; }
    Control& baseControl() const { return *baseControl_; }

    // Every hover button back to no picture. Screens with idle pictures override it.
    virtual void IconReset();

    // How a screen hands over to the next ones. Every way out of a screen goes through
    // leave(): a second leave while one runs does nothing, and when a next screen cannot be
    // loaded this screen stays (enabled again, default cursor) and any screen already loaded
    // for this hand-over is unloaded again.
    enum class Then {
        Unload,     // this screen is hidden and unloaded
        KeepLoaded, // hidden and disabled, loaded, until a screen brings it back
    };
    enum class Busy {
        AfterClick,  // disable, click, busy cursor (the usual order)
        BeforeClick, // disable, busy cursor, click (the ordering guide)
        None,        // no busy cursor (the end button, a demonstration)
    };
    struct Leave {
        std::vector<ScreenId> next =
            {}; // loaded and shown in this order (a backdrop, then an intro)
        std::function<bool()> prepare = {}; // sets the state the next screens read; false stays
        Then then = Then::Unload;
        Busy busy = Busy::AfterClick;
        bool disable = true; // the end button leaves without disabling the screen
        bool click = true;   // a screen that moves on by itself makes no click
        // Screens kept hidden under this one that go with it (unloaded after it, when loaded).
        std::vector<ScreenId> close = {};
    };
    bool leave(const Leave& how);
    // The usual hand-over to one screen: disable, click, busy cursor, prepare, load and show
    // next, hide and unload this screen (or keep it hidden), default cursor.
    bool leaveTo(ScreenId next, const std::function<bool()>& prepare = {},
                 Then then = Then::Unload);
    // The main menu button of the screens under which the quiz result may still lie hidden
    // (its commentary, the customer screens): the usual leave for the main menu, and the
    // hidden quiz result is closed as well.
    bool leaveToMenuClosingQuiz(const std::function<bool()>& prepare = {});
    bool isLeaving() const { return leaving_; }

    // The way back to a caller kept loaded and hidden (Then::KeepLoaded): the caller puts its
    // lit buttons right (revealed()) and is shown; a caller that is gone is loaded afresh.
    Screen* revealCaller(ScreenId caller);
    // The whole way back as the media screens take it: disable this screen, the click if
    // asked, the caller shown, this screen hidden, the music timer off, narration and music,
    // the caller enabled, this screen unloaded. With busy, the hourglass stands from the
    // click until this screen is hidden; without speak, the caller comes back silent.
    struct WayBack {
        ScreenId caller = ScreenId::None;
        QString narration = {};
        QString music = {};
        bool click = false;
        Busy busy = Busy::None;
        bool speak = true;
        // The video player: its canvas is already out of sight, so it is not hidden first,
        // and the caller takes input again as soon as it shows, before it speaks.
        bool hide = true;
        bool enableCallerFirst = false;
    };
    void returnToCaller(const WayBack& back);

    // Leaves for the first ordering-guide page, recording this screen to come back to.
    void GoToOrderGuide();
    // The end button: the click, the ending screen, this screen unloaded.
    void EndButton();

    QPointF designToWindow(const QPointF& p) const override;

    // The name of entry k of the selection, trimmed ("" where there is none): what a screen
    // reader reads for a title line.
    QString selectionTitle(int k) const;

    // The strip PictureClipN (1..4).
    PictureStrip& strip(int n) { return strips_.at(n); }
    // Shows cell n of strip PictureClipS on an image button.
    void showCell(ImageButton* button, int s, int n);

protected:
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The standard button bar (Image1 end, Image4 main menu, Image3 back, Image2 ordering
    // guide) with its usual places and hover cells, and the strips they light from
    // ("icon_p1.bmp" in PictureClip1; "icon_p2.bmp" in PictureClip2 with the guide button).
    // back: what Image3 does; the others act as on every screen, the main menu button as
    // onMenu says where given. Pass only the buttons a screen has.
    struct Bar {
        bool end = true;
        bool menu = true;
        std::function<void()> back = {};
        bool guide = true;
        Busy menuBusy = Busy::AfterClick; // the menu button's cursor (None: left as it is)
        // The menu and end buttons' own actions, where they differ from the usual ones.
        std::function<void()> onMenu = {};
        std::function<void()> onEnd = {};
    };
    void declareStandardBar(const Bar& bar);
    struct BarButtons {
        ImageHandle end;   // Image1
        ImageHandle guide; // Image2
        ImageHandle back;  // Image3
        ImageHandle menu;  // Image4
    };
    const BarButtons& bar() const { return bar_; }

    // Declares strip PictureClipN: its picture under \parts\menu\ and its grid.
    void declareStrip(int n, const QString& file, int rows, int cols);
    void declareStrip(int n, const StripShape& strip);

    // Load routine steps. Each throws LoadFailure when the screen cannot go on.
    void FitToScreen();
    void loadBackground(const QString& file);
    void loadStrips();
    // A picture under \parts\menu\ into strip PictureClipN, keeping the strip's grid: for a
    // strip whose picture the screen chooses as it loads.
    void loadStripPicture(int n, const QString& file);
    // A picture under \parts\menu\ into an image or picture control (headers, hover holders).
    void loadPictureInto(Control& c, const QString& file);
    template <class W> void loadPictureInto(const Handle<W>& h, const QString& file)
    {
        loadPictureInto(h.control(), file);
    }
    // A picture under \parts\menu\ that the screen cannot do without.
    Picture requirePicture(const QString& file);
    // SoundCue 2, show and repaint, narration and music by SoundCue 3, enable; with
    // Enable::First the screen is enabled before it shows.
    enum class Enable { Last, First };
    void showAndSpeak(const QString& narration, const QString& music, Enable enable = Enable::Last);

    // Declares controls on the canvas.
    template <class W> Handle<W> declare(Row<W> row)
    {
        return Window::declare(std::move(row), base_);
    }
    using Window::declare;

    // Called on a caller that comes back from hiding, before it is shown: what was lit when
    // it left is put right.
    virtual void revealed() {}

    void mouseOverBackground() override { IconReset(); }
    // Escape takes the standard bar's way back.
    Control* backControl() const override { return bar_.back ? &bar_.back.control() : nullptr; }
    void mouseOverControl(Control& c) override;
    void placeControl(Control& c) override;

private:
    void centreOnDisplayPixels(QPoint logical);
    void placeCanvas();

    PictureBox* base_ = nullptr;
    QPointer<QWidget> holder_; // holds the canvas where it sits off Qt's grid
    QPoint holderPlace_;       // the holder's place in the display's pixels
    Control* baseControl_ = nullptr;
    double canvasTop_;
    struct StripDecl {
        QString file;
        int rows = 0;
        int cols = 0;
    };
    std::array<StripDecl, 5> stripDecl_{};
    std::array<PictureStrip, 5> strips_{};
    BarButtons bar_;
    bool leaving_ = false;
};

} // namespace ombrix
