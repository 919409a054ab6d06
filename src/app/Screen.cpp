#include "app/Screen.h"

#include "app/Ending.h"
#include "app/Geometry.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "platform/CanvasDrawing.h"
#include "platform/NativePlace.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QScreen>
#include <cmath>

namespace ombrix {

Screen::Screen(Shell& shell, ScreenId id, double canvasTop)
    : Window(shell, id), canvasTop_(canvasTop)
{
    // On the full display a bare window; in a window, a normal one with the window
    // manager's frame, title and close button.
    setWindowFlags(shell.windowed() ? Qt::Window : Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // Screens with buttons ignore input until their load routine enables them.
    setInitiallyEnabled(false);
    const PictureHandle base = declare(PictureRow("BasePicture", {0, canvasTop, 640, 480}), this);
    baseControl_ = &base.control();
    base_ = base.widget();
    if (shell.options().pixelExact)
        DrawAtOneX(*base_);
}

void Screen::declareStrip(int n, const QString& file, int rows, int cols)
{
    stripDecl_.at(n) = {file, rows, cols};
    strips_.at(n) = PictureStrip(rows, cols);
}

void Screen::declareStrip(int n, const StripShape& strip)
{
    declareStrip(n, strip.fileName(), strip.rows, strip.cols);
}

void Screen::FitToScreen()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    placeWindow();
    for (const auto& c : controls()) {
        placeControl(*c);
        if (auto* pb = c->as<PictureBox>())
            pb->setBackColor(Qt::white);
    }
    // Without its icon the screen cannot be built.
    Picture read;
    const QIcon icon = LoadWindowIcon(shell(), &read);
    if (icon.isNull())
        throw LoadFailure(read.failure().toStdString());
    setWindowIcon(icon);
    setWindowTitle(QStringLiteral("Ombrix"));
}

void Screen::placeWindow()
{
    const bool windowed = shell().windowed();
    // A new frame (or none) makes a new native window, which starts hidden: it shows again
    // once it has its new place.
    bool showAgain = false;
    if (windowFlags().testFlag(Qt::FramelessWindowHint) == windowed) {
        showAgain = isVisible();
        setWindowFlags(windowed ? Qt::Window : Qt::Window | Qt::FramelessWindowHint);
    }
    // The whole display, asked of the window manager as the full-screen state so that no
    // panel or dock stands over the canvas; or a window of the canvas size.
    if (windowed) {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setFixedSize(CanvasWidth, CanvasHeight);
        // Every screen where the last one was: centred at first, then where the user moved it.
        if (const auto place = shell().windowPlace()) {
            move(*place);
        } else if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect area = s->availableGeometry();
            move(area.center() - QPoint(CanvasWidth / 2, CanvasHeight / 2));
        }
    } else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setGeometry(s->geometry());
        setWindowState(windowState() | Qt::WindowFullScreen);
    }

    if (baseControl_)
        placeCanvas();
    if (showAgain) {
        setVisible(true);
        // Asked again of the window manager now that the new window is up.
        if (!windowed)
            showFullScreen();
    }
}

bool Screen::closeRequested()
{
    if (!shell().windowed() || id() == ScreenId::ENDing)
        return false;
    return CheckExitKey(*this, Qt::Key_F4, Qt::AltModifier);
}

void Screen::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    // Showing a window puts its children's windows back on Qt's grid: the holder goes
    // where it belongs once the window is up.
    if (holder_) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (holder_)
                    PlaceNativeChild(*holder_, holderPlace_);
            },
            Qt::QueuedConnection);
    }
}

void Screen::moveEvent(QMoveEvent* event)
{
    Window::moveEvent(event);
    if (shell().windowed() && isVisible())
        shell().setWindowPlace(pos());
}

void Screen::placeControl(Control& c)
{
    if (&c != baseControl_) {
        Window::placeControl(c);
        return;
    }
    placeCanvas();
}

void Screen::placeCanvas()
{
    const double tx = unitsPerPixelX();
    const double ty = unitsPerPixelY();
    QSizeF display(CanvasWidth, CanvasHeight);
    if (!shell().windowed()) {
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            display = s->geometry().size();
    }
    const CanvasFit f = FitCanvas(display.width(), display.height(), tx, ty, ToUnits(canvasTop_));
    const QRect canvas(static_cast<int>(std::floor(f.canvas.left / tx)),
                       static_cast<int>(std::floor(f.canvas.top / ty)),
                       static_cast<int>(std::floor(f.canvas.width / tx)),
                       static_cast<int>(std::floor(f.canvas.height / ty)));
    if (holder_) {
        holder_->setGeometry(canvas.adjusted(-1, -1, 1, 1));
        base_->setGeometry(QRect(QPoint(1, 1), canvas.size()));
    } else {
        base_->setGeometry(canvas);
    }
    centreOnDisplayPixels(canvas.topLeft());
}

void Screen::centreOnDisplayPixels(QPoint logical)
{
    // At a scale of N, Qt puts the canvas on every N-th pixel of the display; where the
    // exact centre falls between (3x on 2560 x 1440: 320, not 318), the canvas goes into a
    // black holder one logical pixel larger all round, and the holder gets a window of its
    // own at the exact place. Qt still paints the holder where its grid allows; what shows
    // of that beside the holder's window is its black border, never a sliver of the canvas.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const qreal ratio = s->devicePixelRatio();
    const int n = static_cast<int>(std::lround(ratio));
    if (n < 1 || std::abs(ratio - n) > 1e-9)
        return;
    QPoint exact = logical * n;
    if (!shell().windowed()) {
        const QSize display = NativeScreenSize(*s);
        exact = QPoint((display.width() - CanvasWidth * n) / 2,
                       (display.height() - CanvasHeight * n) / 2 +
                           static_cast<int>(std::lround(canvasTop_ * n)));
    }
    if (!holder_) {
        if (exact == logical * n || !CanPlaceNativeChildren())
            return;
        holder_ = new QWidget(this);
        holder_->setAutoFillBackground(true);
        QPalette pal = holder_->palette();
        pal.setColor(QPalette::Window, Qt::black);
        holder_->setPalette(pal);
        holder_->setGeometry(QRect(logical, base_->size()).adjusted(-1, -1, 1, 1));
        base_->setParent(holder_);
        base_->move(1, 1);
        base_->setVisible(true);
        holder_->setVisible(true);
    }
    // Once made, the holder stays (its window would otherwise be made again at every switch);
    // on Qt's grid it is placed where Qt would place it.
    holderPlace_ = exact - QPoint(n, n);
    PlaceNativeChild(*holder_, holderPlace_);
}

QPointF Screen::designToWindow(const QPointF& p) const
{
    return QPointF(base_->mapTo(this, QPoint(0, 0))) + QPointF(p.x(), p.y() - canvasTop_);
}

Picture Screen::requirePicture(const QString& file)
{
    Picture p = LoadPicture(shell(), PictureFolder::Menu, file);
    if (!p.ok())
        throw LoadFailure(p.failure().toStdString());
    return p;
}

void Screen::loadBackground(const QString& file)
{
    const Picture p = requirePicture(file);
    base_->setPicture(p.image, p.name);
}

void Screen::loadStrips()
{
    for (int n = 1; n < static_cast<int>(stripDecl_.size()); ++n) {
        const StripDecl& d = stripDecl_[n];
        if (d.file.isEmpty())
            continue;
        strips_[n] = PictureStrip(d.rows, d.cols);
        const Picture p = requirePicture(d.file);
        strips_[n].setPicture(p.image, p.name);
    }
}

void Screen::loadStripPicture(int n, const QString& file)
{
    const Picture p = requirePicture(file);
    strips_.at(n).setPicture(p.image, p.name);
}

void Screen::loadPictureInto(Control& c, const QString& file)
{
    const Picture p = requirePicture(file);
    if (auto* i = c.as<ImageButton>())
        i->setPicture(p.image, p.name);
    else if (auto* pb = c.as<PictureBox>())
        pb->setPicture(p.image, p.name);
}

void Screen::showCell(ImageButton* button, int s, int n)
{
    button->setPicture(strip(s).cell(n), strip(s).cellName(n));
}

void Screen::showAndSpeak(const QString& narration, const QString& music, Enable enable)
{
    SoundCue(shell(), 2);
    if (enable == Enable::First)
        setScreenEnabled(true);
    showScreen();
    repaint();
    shell().state.NarrationName = narration;
    shell().state.MusicName = music;
    SoundCue(shell(), 3);
    if (enable == Enable::Last)
        setScreenEnabled(true);
}

namespace {

struct HoverPicture {
    QImage image;
    QString name;
};

} // namespace

void Screen::mouseOverControl(Control& c)
{
    const Hover& h = c.def().hover;
    if (h.resets) {
        IconReset();
        return;
    }
    ImageButton* img = c.as<ImageButton>();
    if (!h.any() || !img)
        return;
    HoverPicture pic;
    if (h.strip > 0) {
        const PictureStrip& s = strips_.at(h.strip);
        pic = {s.cell(h.cell), s.cellName(h.cell)};
    } else if (Control* holder = control(h.holder, h.holderIndex)) {
        if (holder->as<ImageButton>())
            pic = {holder->as<ImageButton>()->picture(), holder->as<ImageButton>()->pictureName()};
        else if (holder->as<PictureBox>())
            pic = {holder->as<PictureBox>()->picture(), holder->as<PictureBox>()->pictureName()};
    }
    // Already lit: nothing is redrawn on every move.
    if (img->hasPicture() && img->pictureName() == pic.name)
        return;
    IconReset();
    img->setPicture(pic.image, pic.name);
}

void Screen::IconReset()
{
    for (const auto& c : controls())
        if (c->def().hover.any() && c->as<ImageButton>())
            c->as<ImageButton>()->clearPicture();
}

bool Screen::leaveTo(ScreenId next, const std::function<bool()>& prepare, Then then)
{
    return leave({.next = {next}, .prepare = prepare, .then = then});
}

bool Screen::leaveToMenuClosingQuiz(const std::function<bool()>& prepare)
{
    return leave({.next = {ScreenId::Menu}, .prepare = prepare, .close = {ScreenId::Quiz2}});
}

bool Screen::leave(const Leave& how)
{
    if (leaving_ || isUnloaded())
        return false;
    leaving_ = true;
    if (how.disable)
        setScreenEnabled(false);
    const bool busy = how.busy != Busy::None;
    if (how.busy == Busy::BeforeClick)
        shell().setBusy(true);
    if (how.click)
        SoundCue(shell(), 1);
    if (how.busy == Busy::AfterClick)
        shell().setBusy(true);
    std::vector<QPointer<Window>> loaded;
    auto stay = [&] {
        for (const QPointer<Window>& w : loaded)
            shell().screens().unload(w);
        if (busy)
            shell().setBusy(false);
        leaving_ = false;
        if (how.disable)
            setScreenEnabled(true);
        return false;
    };
    if (how.prepare && !how.prepare())
        return stay();
    for (ScreenId id : how.next) {
        Window* w = shell().screens().load(id);
        if (!w)
            return stay();
        loaded.push_back(w);
        w->showScreen();
    }
    if (how.then == Then::Unload) {
        shell().screens().unload(this);
    } else {
        hideScreen();
        leaving_ = false; // it stays loaded, disabled, until a screen brings it back
    }
    for (ScreenId id : how.close)
        shell().screens().unload(id);
    if (busy)
        shell().setBusy(false);
    return true;
}

Screen* Screen::revealCaller(ScreenId caller)
{
    auto* s = qobject_cast<Screen*>(shell().screens().find(caller));
    if (s) {
        s->revealed();
        s->showScreen();
        return s;
    }
    // Gone meanwhile: it comes back as a fresh screen, which shows itself.
    s = qobject_cast<Screen*>(shell().screens().load(caller));
    if (s)
        s->showScreen();
    return s;
}

void Screen::returnToCaller(const WayBack& back)
{
    if (leaving_ || isUnloaded())
        return;
    leaving_ = true;
    setScreenEnabled(false);
    if (back.busy == Busy::BeforeClick)
        shell().setBusy(true);
    if (back.click)
        SoundCue(shell(), 1);
    if (back.busy == Busy::AfterClick)
        shell().setBusy(true);
    QPointer<Screen> caller = revealCaller(back.caller);
    if (caller && back.enableCallerFirst)
        caller->setScreenEnabled(true);
    if (back.hide)
        hideScreen();
    if (back.busy != Busy::None)
        shell().setBusy(false);
    if (back.speak) {
        SoundCue(shell(), 2);
        shell().state.NarrationName = back.narration;
        shell().state.MusicName = back.music;
        SoundCue(shell(), 3);
    }
    if (caller && !back.enableCallerFirst)
        caller->setScreenEnabled(true);
    shell().screens().unload(this);
}

void Screen::GoToOrderGuide()
{
    const ScreenId self = id();
    leave({.next = {ScreenId::HANBAI},
           .prepare =
               [this, self] {
                   shell().state.OrderReturnScreen = self;
                   return true;
               },
           .busy = Busy::BeforeClick});
}

void Screen::EndButton()
{
    leave({.next = {ScreenId::ENDing}, .busy = Busy::None, .disable = false});
}

void Screen::declareStandardBar(const Bar& b)
{
    if (b.end || b.menu || b.back)
        declareStrip(1, strips::icon_p1);
    if (b.guide)
        declareStrip(2, strips::icon_p2);
    const auto cell = [](int strip, int n) { return Hover::Cell(strip, n); };
    constexpr Acts Click = Acts::OnClick;
    if (b.end)
        bar_.end = declare(ImageRow("Image1", {552, 424, 61, 55}, cell(1, 2), Click,
                                    b.onEnd ? Action(b.onEnd) : Action([this] { EndButton(); })));
    if (b.menu) {
        Action toMenu = [this, busy = b.menuBusy] {
            leave({.next = {ScreenId::Menu}, .busy = busy});
        };
        if (b.onMenu)
            toMenu = b.onMenu;
        bar_.menu = declare(ImageRow("Image4", {482, 424, 61, 52}, cell(1, 1), Click, toMenu));
    }
    if (b.back)
        bar_.back = declare(ImageRow("Image3", {412, 424, 58, 52}, cell(1, 0), Click, b.back));
    if (b.guide)
        bar_.guide = declare(ImageRow("Image2", {302, 424, 100, 52}, cell(2, 1), Click,
                                      [this] { GoToOrderGuide(); }));
    for (const auto& [button, said] :
         {std::pair{bar_.end, "おわり"}, std::pair{bar_.menu, "メインメニューへ"},
          std::pair{bar_.back, "もどる"}, std::pair{bar_.guide, "ご注文ガイド"}})
        if (button)
            speak({{button, QString::fromUtf8(said)}});
}

QString Screen::selectionTitle(int k) const
{
    const AppState& st = shell().state;
    if (k < 0 || k >= st.SelectionCount || k >= SelectionSlots)
        return {};
    const int slot = st.SelectionList[static_cast<size_t>(k)];
    if (slot < 0 || slot >= TableSlots)
        return {};
    return TrimmedFieldText(st.BrowseTable[static_cast<size_t>(slot)], layout::index::TitleName);
}

} // namespace ombrix
