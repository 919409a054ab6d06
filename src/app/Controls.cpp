/*
 * Implements the controls of a screen: two picture widgets that paint from state they hold, and
 * wrappers over Qt widgets that add a JSON description. Calls that change a picture or print text
 * store it and ask for a repaint, and paintEvent later draws everything again from what was
 * stored. Printing depends on call order, since the pen position, font and colour set beforehand
 * are what the next print uses. describeInto reads the same state, so a dump needs no painting
 * first.
 */
#include "app/Controls.h"

#include "app/Texts.h"
#include "platform/CanvasDrawing.h"
#include "platform/media/MediaBar.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

// The focus moved to another control or away from the screen. A drop-down opening its own
// list, or another window (a message box) coming to the front, takes no focus from it.
bool IsLostFocus(const QFocusEvent* e)
{
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

// QWidget's own handler answers an EnabledChange with a repaint and an accessibility event.
// Callers skip that handler when this returns true, so the accessibility event has to be sent from
// here.
bool KeptLookOnEnabledChange(QWidget* w, const QEvent* e)
{
    if (e->type() != QEvent::EnabledChange)
        return false;
    QAccessible::State changed;
    // In this event a set bit means that the state changed, not its new value, so the same event
    // serves for enabling and disabling.
    changed.disabled = true;
    QAccessibleStateChangeEvent event(w, changed);
    QAccessible::updateAccessibility(&event);
    return true;
}

namespace {

QJsonValue pictureValue(const QImage& image, const QString& name)
{
    // A PictureBox can hold a name alongside a null image, so the image decides: without one the
    // dump shows null, not the name.
    return image.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(name);
}

} // namespace

// The length stays visible: 12345 becomes *2345. Text of up to four characters comes back
// unchanged.
QString MaskSecret(const QString& text)
{
    if (text.size() <= 4)
        return text;
    return QString(text.size() - 4, QLatin1Char('*')) + text.right(4);
}

QImage PictureStrip::cell(int n) const
{
    if (image_.isNull() || n < 0 || n >= cellCount())
        return QImage();
    // Whole-number division drops any remainder: a strip 100 pixels wide with 3 columns has cells
    // of 33 pixels, and the last pixel column belongs to none. Cell 4 there is column 1, row 1, so
    // it starts at x = 33.
    const int w = image_.width() / cols_;
    const int h = image_.height() / rows_;
    // More rows or columns than pixels would make a cell of size zero.
    if (w <= 0 || h <= 0)
        return QImage();
    return image_.copy((n % cols_) * w, (n / cols_) * h, w, h);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    font_ = QFont(GothicFont, 9);
    setMouseTracking(true);
}

void PictureBox::setPicture(const QImage& image, const QString& name)
{
    picture_ = image;
    pictureName_ = name;
    update();
}

void PictureBox::clearPicture()
{
    picture_ = QImage();
    pictureName_.clear();
    update();
}

void PictureBox::setBackColor(const QColor& c)
{
    back_ = c;
    update();
}

void PictureBox::setFontName(const QString& family)
{
    // No repaint here or in the two setters below: printed items carry their own copy of the font,
    // so a change affects only later prints and measurements.
    font_.setFamily(family);
}
void PictureBox::setFontSize(double points)
{
    font_.setPointSizeF(points);
}
void PictureBox::setFontBold(bool bold)
{
    font_.setBold(bold);
}

double PictureBox::textWidth(const QString& text) const
{
    return QFontMetricsF(font_, this).horizontalAdvance(text);
}

double PictureBox::textHeight(const QString&) const
{
    return QFontMetricsF(font_, this).height();
}

double PictureBox::lineHeight() const
{
    // pixelSize() is -1 for a font sized in points, which then has to be converted through the
    // screen's resolution.
    if (font_.pixelSize() > 0)
        return font_.pixelSize();
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    // At 96 dpi, 9 points give 12 pixels and 10 points give 13.33, rounded to 13. The minimum of 1
    // keeps the result usable as a divisor.
    return std::max(1.0, std::round(font_.pointSizeF() * dpi / 72.0));
}

void PictureBox::printInline(const QString& text)
{
    prints_.push_back({x_, y_, text, fore_, font_.pointSizeF(), font_});
    x_ += textWidth(text);
    update();
}

void PictureBox::print(const QString& text)
{
    prints_.push_back({x_, y_, text, fore_, font_.pointSizeF(), font_});
    // The pen returns to the left edge of the box, not to the x where this text began. It moves
    // down by the full font height, which can differ from lineHeight().
    x_ = 0;
    y_ += textHeight(text);
    update();
}

void PictureBox::cls()
{
    // Font, colours and picture survive; only the printed items and the pen position are reset.
    prints_.clear();
    x_ = 0;
    y_ = 0;
    update();
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (back_.alpha() > 0)
        p.fillRect(rect(), back_);
    if (!picture_.isNull())
        DrawPicture(p, picture_, e->rect());
    for (const PrintItem& it : prints_) {
        p.setFont(it.font);
        p.setPen(it.color);
        const QFontMetricsF fm(it.font, this);
        // The stored y is the top of the line while drawText expects the baseline, hence the added
        // ascent.
        p.drawText(QPointF(it.x, it.y + fm.ascent()), it.text);
    }
}

void PictureBox::changeEvent(QEvent* e)
{
    if (!KeptLookOnEnabledChange(this, e))
        QWidget::changeEvent(e);
}

void PictureBox::describeInto(QJsonObject& out) const
{
    out[QStringLiteral("picture")] = pictureValue(picture_, pictureName_);
    QJsonArray prints;
    for (const PrintItem& it : prints_) {
        prints.append(QJsonObject{{QStringLiteral("x"), it.x},
                                  {QStringLiteral("y"), it.y},
                                  {QStringLiteral("text"), it.text},
                                  {QStringLiteral("color"), it.color.name()},
                                  {QStringLiteral("size"), it.size}});
    }
    out[QStringLiteral("prints")] = prints;
}

ImageButton::ImageButton(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
}

void ImageButton::setPicture(const QImage& image, const QString& name)
{
    picture_ = image;
    pictureName_ = image.isNull() ? QString() : name;
    update();
}

void ImageButton::clearPicture()
{
    if (picture_.isNull())
        return;
    picture_ = QImage();
    pictureName_.clear();
    update();
}

void ImageButton::paintEvent(QPaintEvent* e)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    DrawPicture(p, picture_, e->rect());
}

void ImageButton::changeEvent(QEvent* e)
{
    if (!KeptLookOnEnabledChange(this, e))
        QWidget::changeEvent(e);
}

void ImageButton::describeInto(QJsonObject& out) const
{
    out[QStringLiteral("picture")] = pictureValue(picture_, pictureName_);
}

void ListBox::describeInto(QJsonObject& out) const
{
    QJsonArray items;
    QJsonArray selected;
    for (int i = 0; i < count(); ++i) {
        items.append(item(i)->text());
        if (item(i)->isSelected())
            selected.append(i);
    }
    out[QStringLiteral("items")] = items;
    out[QStringLiteral("selected")] = selected;
    out[QStringLiteral("value")] = currentRow();
}

void TextBox::describeInto(QJsonObject& out) const
{
    out[QStringLiteral("text")] = secret_ ? MaskSecret(text()) : text();
    // What typing would replace (a box entered with Tab has its whole text selected): start
    // and length, shown only while there is a selection.
    if (hasSelectedText())
        out[QStringLiteral("selection")] =
            QJsonArray{selectionStart(), int(selectedText().size())};
}

void MultiLineText::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (IsLostFocus(e))
        emit lostFocus();
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setStyleSheet(QStringLiteral("TextBox { border: 1px solid #808080; padding: 0px; }"));
    // textChanged also fires when code sets the text, so filled-in values are fitted as well as
    // typed ones.
    connect(this, &QLineEdit::textChanged, this, &TextBox::fitText);
}

void TextBox::fitText()
{
    QFont f = font();
    // Measured at normal width; otherwise the stretch from the previous fit would distort the
    // result.
    f.setStretch(QFont::Unstretched);
    // Qt keeps two pixels each side inside the frame, and one for the cursor.
    const double room = contentsRect().width() - 5;
    const double need = QFontMetricsF(f).horizontalAdvance(displayText());
    // With room for 80 pixels, a text of 100 gets stretch 80; with room for 50 it stops at
    // MinStretch, 60, and the box scrolls. Rounding down keeps the text from ending up slightly
    // too wide.
    const int stretch =
        need > room && room > 0 ? std::max(MinStretch, int(std::floor(room / need * 100))) : 100;
    if (font().stretch() == stretch)
        return;
    f.setStretch(stretch);
    // setFont raises a FontChange, which changeEvent would answer by calling fitText again; the
    // flag stops that. Font changes from elsewhere still cause a new fit.
    fitting_ = true;
    setFont(f);
    fitting_ = false;
}

void TextBox::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    fitText();
}

void TextBox::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange && !fitting_)
        fitText();
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (IsLostFocus(e))
        emit lostFocus();
}

void ComboBox::describeInto(QJsonObject& out) const
{
    QJsonArray items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    out[QStringLiteral("items")] = items;
    out[QStringLiteral("text")] = currentText();
    out[QStringLiteral("value")] = currentIndex();
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (IsLostFocus(e))
        emit lostFocus();
}

void ScrollBar::describeInto(QJsonObject& out) const
{
    out[QStringLiteral("value")] = value();
}

void MultiLineText::describeInto(QJsonObject& out) const
{
    // The text box holds its lines separated by CR LF, as the catalogue's texts are built;
    // the editor keeps them as paragraphs.
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    out[QStringLiteral("text")] = text;
    out[QStringLiteral("value")] = verticalScrollBar() ? verticalScrollBar()->value() : 0;
}

void Label::describeInto(QJsonObject& out) const
{
    out[QStringLiteral("text")] = text();
}

void PushButton::describeInto(QJsonObject& out) const
{
    out[QStringLiteral("text")] = text();
}

void PlayerBar::attach(MediaPlayer* player)
{
    // Attaching again replaces the earlier bar, and deleting it also ends its signal connection.
    delete bar_;
    bar_ = new MediaBar(player, this);
    // The place may already have its final size, in which case no resize event would follow to
    // position the bar. A child added to a visible parent also stays hidden until shown.
    bar_->setGeometry(rect());
    bar_->show();
    connect(bar_, &MediaBar::buttonClicked, this, &PlayerBar::buttonClicked);
}

void PlayerBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Resizes can arrive before a player is attached.
    if (bar_)
        bar_->setGeometry(rect());
}

void PlayerBar::describeInto(QJsonObject& out) const
{
    out[QStringLiteral("buttons")] = QJsonArray::fromStringList(bar_ ? MediaBar::buttonNames()
                                                                     : QStringList());
    out[QStringLiteral("enabledButtons")] =
        QJsonArray::fromStringList(bar_ ? bar_->enabledButtons() : QStringList());
}

} // namespace ombrix
