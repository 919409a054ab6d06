#include "screens/browse/list1.h"

#include "app/Geometry.h"
#include "app/Shell.h"
#include "app/Texts.h"
#include "screens/browse/Junle1.h"

#include <QRegion>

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
    Picture1 = declare(PictureRow("Picture1", {40, 24, 559, 46}));
    Picture2 = declare(PictureRow("Picture2", {129, 98, 370, 301}));
    VScroll1 = declare(ScrollRow("VScroll1", {494, 97, 18.33, 304}).onChange([this] {
        scrolled(VScroll1->value());
    }));
    // The strip lies inside the viewport; its place is relative to it.
    Picture3 = declare(PictureRow("Picture3", {StripLeft, 0, StripWidth, 0})
                           .acting(Acts::OnPress, [this](const MouseAct& a) { pressLine(a); }),
                       Picture2.widget());
    declareStandardBar(
        {.end = true, .menu = true, .back = [this] { leaveTo(ScreenId::Junle1); }, .guide = true});
    // The keys work through these callbacks, which read the count afresh at each call. Scrolling
    // goes through the bar and not straight to the strip, so the two cannot drift apart.
    declareLines(Picture3, {.count = [this] { return int(this->shell().state.SelectionCount); },
                            .current = [this] { return keyLine_; },
                            .setCurrent = [this](int k) { markKeyLine(k); },
                            .open = [this](int k) { openLine(k); },
                            .scroll = [this](int steps) {
                                VScroll1->setValue(VScroll1->value() + steps * h_);
                            },
                            .text = [this](int k) { return selectionTitle(k); },
                            .page = ViewportLines});
    speak({{Picture3, QStringLiteral("タイトル一覧")}});
}

// With tx_ = 15, a height of 3600 units becomes 240 design pixels. Callers that want to keep a
// side multiply it by tx_ first.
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
    loadPictureInto(Picture1, st.HeaderPicture);
    speak({{Picture1, Junle1::HeaderName(st.HeaderPicture)}});

    PictureBox* strip = Picture3.widget();
    tx_ = unitsPerPixelX();
    strip->setBackColor(Qt::white);
    strip->setForeColor(Black);
    strip->setFontName(GothicFont);
    // The font must be complete before the next step, because h_ is taken from its line height.
    // With tx_ = 15 and a line of 12 pixels, h_ is 180.
    strip->setFontSize(SameUnitsPerPixel(tx_, DesignUnitsPerPixel) ? 11 : 9);
    h_ = static_cast<int>(RoundHalfEven(strip->lineHeight() * tx_));
    // pressLine() divides by h_, so it may not be zero.
    if (h_ < 1)
        h_ = 1;

    const int count = std::max<int>(st.SelectionCount, 0);
    const QRectF vp = Picture2.designRect();
    const double viewportHeight = ViewportLines * h_;
    const double stripHeight = count * h_;
    // Just the height of the viewport changes: it becomes exactly 20 lines, so no line is cut at
    // the bottom when the list stands at a whole line.
    placeInUnits(Picture2.control(), vp.x() * tx_, vp.y() * tx_, vp.width() * tx_, viewportHeight);
    placeInUnits(Picture3.control(), StripLeft * tx_, 0, StripWidth * tx_, stripHeight);

    ScrollBar* bar = VScroll1.widget();
    // Signals stay blocked until loadRoutine() returns, so setting range and value does not call
    // scrolled(). That is why the restored position needs an explicit call further down.
    const QSignalBlocker quiet(bar);
    bar->setMinimum(0);
    // The largest value puts the last line at the bottom of the viewport. With h_ = 180, 50 titles
    // give 9000 - 3600 = 5400; 20 titles or fewer give 0, and the bar is disabled.
    bar->setMaximum(static_cast<int>(RoundHalfEven(std::max(0.0, stripHeight - viewportHeight))));
    bar->setSingleStep(h_);
    bar->setPageStep(10 * h_);
    bar->setValue(0);
    bar->setEnabled(viewportHeight < stripHeight);

    for (int k = 0; k < count; ++k)
        writeTitle(k, static_cast<double>(k) * h_, Black);

    // A ListMarkY of -1 means that no line is marked. Otherwise the marked title is printed again
    // in blue over the black one, so this must follow the loop above.
    if (st.ListMarkY != -1) {
        keyLine_ = st.ListMarkIndex;
        strip->setForeColor(Blue);
        const QRectF sr = Picture3.designRect();
        placeInUnits(Picture3.control(), sr.x() * tx_, st.ListMarkTop, sr.width() * tx_,
                     stripHeight);
        writeTitle(st.ListMarkIndex, st.ListMarkY, Blue);
        strip->repaint();
        bar->setValue(st.ListMarkScroll);
        // Takes the value back from the bar, so the strip follows the position the bar really
        // holds.
        scrolled(bar->value());
    }
    bar->repaint();
    showAndSpeak(QStringLiteral("file04"), QString());
}

// Finds the title in two steps: entry k of SelectionList gives a row, and that row of BrowseTable
// holds the text. Both indexes are checked, and a bad one draws nothing. Printing at the same y in
// another colour is how a line is recoloured.
void list1::writeTitle(int k, double y, const QColor& c)
{
    const AppState& st = shell().state;
    // A mark left by another list may point past this selection: nothing to redraw then.
    if (k < 0 || k >= st.SelectionCount || k >= SelectionSlots)
        return;
    const int slot = st.SelectionList[static_cast<size_t>(k)];
    if (slot < 0 || slot >= TableSlots)
        return;
    PictureBox* strip = Picture3.widget();
    strip->setForeColor(c);
    strip->setCurrentX(0);
    strip->setCurrentY(y / tx_);
    strip->print(FieldText(st.BrowseTable[static_cast<size_t>(slot)], layout::index::TitleName));
}

// With tx_ = 15 and h_ = 180, the line at y = 360 gives top 24 - 1 = 23 and height 12 + 2 = 14.
QRect list1::lineRect(double y) const
{
    // A pixel more each side for glyphs that reach past the line.
    const int top = static_cast<int>(std::floor(y / tx_)) - 1;
    const int height = static_cast<int>(std::ceil(h_ / tx_)) + 2;
    return QRect(0, top, Picture3->width(), height);
}

// The strip moves up by the bar's value, so its top is zero or negative. Focus returns to the
// strip, where the line keys are handled.
void list1::scrolled(int value)
{
    const QRectF sr = Picture3.designRect();
    placeInUnits(Picture3.control(), sr.x() * tx_, -value, sr.width() * tx_, sr.height() * tx_);
    Picture3->setFocus();
}

void list1::pressLine(const MouseAct& act)
{
    // The strip is exactly as high as the list; a press at its very edge that rounds past
    // the last line finds nothing.
    const int line = static_cast<int>(std::floor(act.pos.y() * tx_ / h_));
    openLine(line);
}

// Gives the line left behind its resting colour, blue if it is the mark in AppState and black
// otherwise, then paints the new one. This moves the key position only; the mark itself changes in
// openLine().
void list1::markKeyLine(int line)
{
    const AppState& st = shell().state;
    if (keyLine_ >= 0 && keyLine_ != line)
        writeTitle(keyLine_, double(keyLine_) * h_,
                   st.ListMarkY != -1 && keyLine_ == st.ListMarkIndex ? Blue : Black);
    keyLine_ = line;
    writeTitle(line, double(line) * h_, Blue);
    Picture3->update();
    // The line comes into view, the scroll bar following.
    const int top = line * h_;
    const int bottom = top + h_;
    ScrollBar* bar = VScroll1.widget();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + ViewportLines * h_)
        bar->setValue(bottom - ViewportLines * h_);
}

void list1::openLine(int line)
{
    AppState& st = shell().state;
    if (line < 0 || line >= st.SelectionCount)
        return;
    leaveTo(ScreenId::View1, [this, &st, line] {
        // Only the lines that change are drawn again, and painted when the list is next shown:
        // it is hidden behind the title page at once, its window given back, so a paint now
        // (a millisecond of the change) would reach no one.
        QRegion changed;
        if (st.ListMarkY != -1) {
            writeTitle(st.ListMarkIndex, st.ListMarkY, Black);
            changed += lineRect(st.ListMarkY);
        }
        st.CurrentTitle = static_cast<qint16>(line);
        st.ListMarkIndex = static_cast<qint16>(line);
        st.ListMarkY = static_cast<float>(line) * h_;
        st.ListMarkTop = static_cast<float>(Picture3.designRect().y() * tx_);
        st.ListMarkScroll = static_cast<qint16>(VScroll1->value());
        writeTitle(line, static_cast<double>(line) * h_, Blue);
        changed += lineRect(static_cast<double>(line) * h_);
        Picture3->update(changed);
        st.ReturnScreen = ScreenId::list1;
        return true;
    });
}

} // namespace ombrix
