#pragma once

#include "app/Controls.h"
#include "app/Window.h"

#include <array>
#include <functional>

namespace ombrix {

// A full-screen screen: a black borderless window covering the display with the 640 x 480
// canvas BasePicture centred in it. A screen declares its controls in one table and writes
// its handlers; everything shared lives here: FitToScreen, pictures and strips, the hover
// rule, IconReset, the leave protocol, GoToOrderGuide, the end button and the standard
// button bar.
class Screen : public Window {
    Q_OBJECT
public:
    // canvasTop: the canvas's designed top in design pixels (-3 on the screens whose canvas
    // sits 3 pixels higher).
    Screen(Shell& shell, ScreenId id, double canvasTop = 0);

    PictureBox* basePicture() const { return base_; }
    Control& baseControl() const { return *baseControl_; }

    // Every hover button back to no picture. Screens with idle pictures override it.
    virtual void IconReset();

    // Hands over to next in the fixed order: disable this screen, the click (SoundCue 1),
    // busy cursor, prepare() (sets the state the next screen reads; false abandons),
    // load and show next, hide and unload this screen, default cursor. A second call while
    // leaving does nothing. When next cannot be loaded this screen stays and is enabled
    // again. Returns whether next was loaded.
    enum class Then { Unload, KeepLoaded };
    bool leaveTo(ScreenId next, const std::function<bool()>& prepare = {},
                 Then then = Then::Unload);
    bool isLeaving() const { return leaving_; }

    // Leaves for the first ordering-guide page, recording this screen to come back to.
    void GoToOrderGuide();
    // The end button: the click, the ending screen, this screen unloaded.
    void EndButton();

    // The standard button bar (Image1 end, Image4 main menu, Image3 back, Image2 ordering
    // guide) with their usual places and hover cells. back: what Image3 does; the others
    // act as on every screen. Pass only the buttons a screen has.
    struct Bar {
        bool end = true;
        bool menu = true;
        std::function<void()> back = {};
        bool guide = true;
    };
    void declareStandardBar(const Bar& bar);

    QPointF designToWindow(const QPointF& p) const override;

    // The strip PictureClipN (1..4).
    PictureStrip& strip(int n) { return strips_.at(n); }

protected:
    // Declares strip PictureClipN: its picture under \parts\menu\ and its grid.
    void declareStrip(int n, const QString& file, int rows, int cols);

    // Load routine steps. Each throws LoadFailure when the screen cannot go on.
    void FitToScreen();
    void loadBackground(const QString& file);
    void loadStrips();
    // A picture under \parts\menu\ into an image or picture control (hover holders).
    void loadPictureInto(Control& c, const QString& file);
    QImage loadMenuPicture(const QString& file, QString* name);
    // SoundCue 2, show and repaint, narration and music by SoundCue 3, enable.
    void showAndSpeak(const QString& narration, const QString& music);

    void declare(std::initializer_list<ControlDef> defs) { Window::declare(defs, base_); }

    void mouseOverBackground() override { IconReset(); }
    void mouseOverControl(Control& c) override;
    void placeControl(Control& c) override;

private:
    void placeCanvas();

    PictureBox* base_ = nullptr;
    Control* baseControl_ = nullptr;
    double canvasTop_;
    struct StripDecl {
        QString file;
        int rows = 0;
        int cols = 0;
    };
    std::array<StripDecl, 5> stripDecl_{};
    std::array<PictureStrip, 5> strips_{};
    bool leaving_ = false;
};

} // namespace ombrix
