#include "screens/browse/list1.h"

#include "app/Geometry.h"
#include "app/Shell.h"

#include <cmath>

namespace ombrix {

namespace {
const QColor Black(0, 0, 0);
const QColor Blue(0, 0, 255);
constexpr double StripWidth = 370.4; // design pixels
constexpr double StripLeft = 3;
} // namespace

list1::list1(Shell& shell) : Screen(shell, ScreenId::list1)
{
    declareStrip(1, QStringLiteral("icon_p1.bmp"), 1, 3);
    declareStrip(2, QStringLiteral("icon_p2.bmp"), 2, 2);

    declare({
        {QStringLiteral("Picture1"), -1, ControlKind::Picture, {40, 24, 559, 46}},
        {QStringLiteral("Picture2"), -1, ControlKind::Picture, {129, 98, 370, 301}},
        {QStringLiteral("VScroll1"), -1, ControlKind::Scroll, {494, 97, 18.33, 304}},
    });
    viewport_ = control(QStringLiteral("Picture2"));
    bar_ = control(QStringLiteral("VScroll1"));
    // The strip lies inside the viewport; its place is relative to it.
    strip_ = &declareOne({QStringLiteral("Picture3"),
                          -1,
                          ControlKind::Picture,
                          {StripLeft, 0, StripWidth, 0},
                          {},
                          Acts::OnPress,
                          [this](const MouseAct& a) { pressLine(a); }},
                         viewport_->widget());
    declareStandardBar(
        {.end = true, .menu = true, .back = [this] { leaveTo(ScreenId::Junle1); }, .guide = true});

    connect(bar_->scroll(), &QScrollBar::valueChanged, this, &list1::scrolled);
}

void list1::placeInUnits(Control& c, double left, double top, double width, double height)
{
    // A display unit is 1/tx of a pixel, and the canvas's pixels are design pixels.
    c.setDesignRect(QRectF(left / tx_, top / tx_, width / tx_, height / tx_));
    placeControl(c);
}

void list1::loadRoutine()
{
    FitToScreen();
    loadBackground(QStringLiteral("list_b.bmp"));
    loadStrips();
    const AppState& st = shell().state;
    loadPictureInto(*control(QStringLiteral("Picture1")), st.HeaderPicture);

    PictureBox* strip = strip_->picture();
    tx_ = unitsPerPixelX();
    strip->setBackColor(Qt::white);
    strip->setForeColor(Black);
    strip->setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    strip->setFontSize(tx_ == 15 ? 11 : 9);
    h_ = static_cast<int>(RoundHalfEven(strip->textHeight() * tx_));
    if (h_ < 1)
        h_ = 1;

    const int count = std::max<int>(st.SelectionCount, 0);
    const QRectF vp = viewport_->designRect();
    const double viewportHeight = ViewportLines * h_;
    const double stripHeight = count * h_;
    placeInUnits(*viewport_, vp.x() * tx_, vp.y() * tx_, vp.width() * tx_, viewportHeight);
    placeInUnits(*strip_, StripLeft * tx_, 0, StripWidth * tx_, stripHeight);

    ScrollBar* bar = bar_->scroll();
    const QSignalBlocker quiet(bar);
    bar->setMinimum(0);
    bar->setMaximum(static_cast<int>(RoundHalfEven(std::max(0.0, stripHeight - viewportHeight))));
    bar->setSingleStep(h_);
    bar->setPageStep(10 * h_);
    bar->setValue(0);
    bar->setEnabled(viewportHeight < stripHeight);

    for (int k = 0; k < count; ++k)
        writeTitle(k, static_cast<double>(k) * h_, Black);

    if (st.ListMarkY != -1) {
        strip->setForeColor(Blue);
        const QRectF sr = strip_->designRect();
        placeInUnits(*strip_, sr.x() * tx_, st.ListMarkTop, sr.width() * tx_, stripHeight);
        writeTitle(st.ListMarkIndex, st.ListMarkY, Blue);
        strip->repaint();
        bar->setValue(st.ListMarkScroll);
        scrolled(bar->value());
    }
    bar->repaint();
    showAndSpeak(QStringLiteral("file04"), QString());
}

void list1::writeTitle(int k, double y, const QColor& c)
{
    const AppState& st = shell().state;
    // A mark left by another list may point past this selection: nothing to redraw then.
    if (k < 0 || k >= st.SelectionCount || k >= SelectionSlots)
        return;
    const int slot = st.SelectionList[static_cast<size_t>(k)];
    if (slot < 0 || slot >= TableSlots)
        return;
    PictureBox* strip = strip_->picture();
    strip->setForeColor(c);
    strip->setCurrentX(0);
    strip->setCurrentY(y / tx_);
    strip->print(FieldText(st.BrowseTable[static_cast<size_t>(slot)], layout::index::TitleName));
}

void list1::scrolled(int value)
{
    const QRectF sr = strip_->designRect();
    placeInUnits(*strip_, sr.x() * tx_, -value, sr.width() * tx_, sr.height() * tx_);
    strip_->widget()->setFocus();
}

void list1::pressLine(const MouseAct& act)
{
    AppState& st = shell().state;
    // The strip is exactly as high as the list; a press at its very edge that rounds past
    // the last line finds nothing.
    const int line = static_cast<int>(std::floor(act.pos.y() * tx_ / h_));
    if (line < 0 || line >= st.SelectionCount)
        return;
    leaveTo(ScreenId::View1, [this, &st, line] {
        if (st.ListMarkY != -1)
            writeTitle(st.ListMarkIndex, st.ListMarkY, Black);
        st.CurrentTitle = static_cast<qint16>(line);
        st.ListMarkIndex = static_cast<qint16>(line);
        st.ListMarkY = static_cast<float>(line) * h_;
        st.ListMarkTop = static_cast<float>(strip_->designRect().y() * tx_);
        st.ListMarkScroll = static_cast<qint16>(bar_->scroll()->value());
        writeTitle(line, static_cast<double>(line) * h_, Blue);
        strip_->picture()->repaint();
        st.ReturnScreen = ScreenId::list1;
        return true;
    });
}

} // namespace ombrix
