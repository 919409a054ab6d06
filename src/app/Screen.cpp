#include "app/Screen.h"

#include "app/Geometry.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <cmath>

namespace ombrix {

Screen::Screen(Shell& shell, ScreenId id, double canvasTop)
    : Window(shell, id), canvasTop_(canvasTop)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // Screens with buttons ignore input until their load routine enables them.
    setInitiallyEnabled(false);
    baseControl_ = &declareOne(
        {QStringLiteral("BasePicture"), -1, ControlKind::Picture, QRectF(0, canvasTop, 640, 480)},
        this);
    base_ = baseControl_->picture();
}

void Screen::declareStrip(int n, const QString& file, int rows, int cols)
{
    stripDecl_.at(n) = {file, rows, cols};
    strips_.at(n) = PictureStrip(rows, cols);
}

void Screen::FitToScreen()
{
    // 1. Black behind the canvas.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // 3. The whole display, or a window of the canvas size.
    if (shell().options().windowed) {
        setFixedSize(CanvasWidth, CanvasHeight);
    } else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        setGeometry(s->geometry());
    }
    // 5.-7. Every control, then the canvas centred.
    for (const auto& c : controls()) {
        placeControl(*c);
        if (auto* pb = c->picture())
            pb->setBackColor(Qt::white);
    }
    // 8. The window icon; without it the screen cannot be built.
    const QString iconPath =
        shell().contentPath(QStringLiteral("\\exe\\"), QStringLiteral("icon1.ico"));
    const QString real = shell().resolve(iconPath);
    const QIcon icon(real);
    if (real.isEmpty() || icon.isNull())
        throw LoadFailure("missing " + shell().relativeName(iconPath).toStdString());
    setWindowIcon(icon);
    // 9.
    setWindowTitle(QStringLiteral("Ombrix"));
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
    if (!shell().options().windowed) {
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            display = s->geometry().size();
    }
    const CanvasFit f = FitCanvas(display.width(), display.height(), tx, ty, ToUnits(canvasTop_));
    base_->setGeometry(static_cast<int>(std::floor(f.canvas.left / tx)),
                       static_cast<int>(std::floor(f.canvas.top / ty)),
                       static_cast<int>(std::floor(f.canvas.width / tx)),
                       static_cast<int>(std::floor(f.canvas.height / ty)));
}

QPointF Screen::designToWindow(const QPointF& p) const
{
    return QPointF(base_->pos()) + QPointF(p.x(), p.y() - canvasTop_);
}

QImage Screen::loadMenuPicture(const QString& file, QString* name)
{
    const QString path = shell().contentPath(QStringLiteral("\\parts\\menu\\"), file);
    const QString rel = shell().relativeName(path);
    const QString real = shell().resolve(path);
    QImage img;
    if (!real.isEmpty())
        img.load(real);
    if (img.isNull())
        throw LoadFailure("missing picture " + rel.toStdString());
    if (name)
        *name = rel;
    return img;
}

void Screen::loadBackground(const QString& file)
{
    QString name;
    const QImage img = loadMenuPicture(file, &name);
    base_->setPicture(img, name);
}

void Screen::loadStrips()
{
    for (int n = 1; n < static_cast<int>(stripDecl_.size()); ++n) {
        const StripDecl& d = stripDecl_[n];
        if (d.file.isEmpty())
            continue;
        const QString path = shell().contentPath(QStringLiteral("\\parts\\menu\\"), d.file);
        const QString rel = shell().relativeName(path);
        strips_[n] = PictureStrip(d.rows, d.cols);
        if (!strips_[n].load(shell().resolve(path), rel))
            throw LoadFailure("missing picture " + rel.toStdString());
    }
}

void Screen::loadPictureInto(Control& c, const QString& file)
{
    QString name;
    const QImage img = loadMenuPicture(file, &name);
    if (auto* i = c.image())
        i->setPicture(img, name);
    else if (auto* p = c.picture())
        p->setPicture(img, name);
}

void Screen::showAndSpeak(const QString& narration, const QString& music)
{
    SoundCue(shell(), 2);
    showScreen();
    repaint();
    shell().state.NarrationName = narration;
    shell().state.MusicName = music;
    SoundCue(shell(), 3);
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
    ImageButton* img = c.image();
    if (!h.any() || !img)
        return;
    HoverPicture pic;
    if (h.strip > 0) {
        const PictureStrip& s = strips_.at(h.strip);
        pic = {s.cell(h.cell), s.cellName(h.cell)};
    } else if (Control* holder = control(h.holder, h.holderIndex)) {
        if (holder->image())
            pic = {holder->image()->picture(), holder->image()->pictureName()};
        else if (holder->picture())
            pic = {holder->picture()->picture(), holder->picture()->pictureName()};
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
        if (c->def().hover.any() && c->image())
            c->image()->clearPicture();
}

bool Screen::leaveTo(ScreenId next, const std::function<bool()>& prepare, Then then)
{
    if (leaving_ || isUnloaded())
        return false;
    leaving_ = true;
    setScreenEnabled(false);
    SoundCue(shell(), 1);
    shell().setBusy(true);
    auto stay = [this] {
        shell().setBusy(false);
        leaving_ = false;
        setScreenEnabled(true);
        return false;
    };
    if (prepare && !prepare())
        return stay();
    Window* w = shell().screens().load(next);
    if (!w)
        return stay();
    w->showScreen();
    if (then == Then::Unload) {
        shell().screens().unload(this);
    } else {
        hideScreen();
        leaving_ = false; // it stays loaded, disabled, until a screen shows it again
    }
    shell().setBusy(false);
    return true;
}

void Screen::GoToOrderGuide()
{
    if (leaving_ || isUnloaded())
        return;
    leaving_ = true;
    setScreenEnabled(false);
    shell().setBusy(true);
    SoundCue(shell(), 1);
    shell().state.OrderReturnScreen = id();
    Window* w = shell().screens().load(ScreenId::HANBAI);
    if (!w) {
        shell().setBusy(false);
        leaving_ = false;
        setScreenEnabled(true);
        return;
    }
    w->showScreen();
    shell().screens().unload(this);
    shell().setBusy(false);
}

void Screen::EndButton()
{
    if (leaving_ || isUnloaded())
        return;
    leaving_ = true;
    SoundCue(shell(), 1);
    if (!shell().screens().load(ScreenId::ENDing)) {
        leaving_ = false;
        return;
    }
    shell().screens().unload(this);
}

void Screen::declareStandardBar(const Bar& bar)
{
    if (bar.end)
        declare({{QStringLiteral("Image1"),
                  -1,
                  ControlKind::Image,
                  {552, 424, 61, 55},
                  Hover::Cell(1, 2),
                  Acts::OnClick,
                  [this](const MouseAct&) { EndButton(); }}});
    if (bar.menu)
        declare({{QStringLiteral("Image4"),
                  -1,
                  ControlKind::Image,
                  {482, 424, 61, 52},
                  Hover::Cell(1, 1),
                  Acts::OnClick,
                  [this](const MouseAct&) { leaveTo(ScreenId::Menu); }}});
    if (bar.back) {
        auto back = bar.back;
        declare({{QStringLiteral("Image3"),
                  -1,
                  ControlKind::Image,
                  {412, 424, 58, 52},
                  Hover::Cell(1, 0),
                  Acts::OnClick,
                  [back](const MouseAct&) { back(); }}});
    }
    if (bar.guide)
        declare({{QStringLiteral("Image2"),
                  -1,
                  ControlKind::Image,
                  {302, 424, 100, 52},
                  Hover::Cell(2, 1),
                  Acts::OnClick,
                  [this](const MouseAct&) { GoToOrderGuide(); }}});
}

} // namespace ombrix
