#pragma once

#include "app/Control.h"

#include <QComboBox>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <vector>

namespace ombrix {

class MediaBar;
class MediaPlayer;

// Every control can say what it shows, for the automation dump.
class Describable {
public:
    virtual ~Describable() = default;
    // Adds the fields that apply to this kind: picture, prints, text, items, selected, value.
    virtual void describeInto(QJsonObject& out) const = 0;
};

// One cell of a bitmap cut into rows x columns of equal cells, numbered row by row from 0.
// Rows can change at run time; columns stay as declared.
class PictureStrip {
public:
    PictureStrip(int rows = 1, int cols = 1) : rows_(rows), cols_(cols) {}

    // name: the picture's path relative to the disc root, as dumps show it.
    void setPicture(const QImage& image, const QString& name)
    {
        image_ = image;
        name_ = name;
    }
    void setRows(int rows) { rows_ = rows > 0 ? rows : 1; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int cellCount() const { return rows_ * cols_; }
    bool isLoaded() const { return !image_.isNull(); }
    QString name() const { return name_; }

    // Cell n, or a null image when n is out of range or nothing is loaded.
    QImage cell(int n) const;
    QString cellName(int n) const { return name_ + QLatin1Char('#') + QString::number(n); }

private:
    int rows_;
    int cols_;
    QImage image_;
    QString name_;
};

// For a widget that looks the same whether its screen takes input or not: true for an
// EnabledChange, which it then does not draw again for (a screen is disabled and enabled at
// every change, and its pictures are most of what it draws); a screen reader still hears of
// the change.
bool KeptLookOnEnabledChange(QWidget* w, const QEvent* e);

// A picture box: a bitmap plus persistent drawing (text printed at a pen position in a
// chosen font and colour), redrawn whenever the box repaints.
class PictureBox : public QWidget, public Describable {
    Q_OBJECT
public:
    static constexpr ControlKind Kind = ControlKind::Picture;
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& image, const QString& name);
    void clearPicture();
    const QImage& picture() const { return picture_; }
    QString pictureName() const { return pictureName_; }
    void setBackColor(const QColor& c);
    QColor backColor() const { return back_; }

    // Persistent drawing, in the box's pixels.
    void setFontName(const QString& family);
    void setFontSize(double points);
    void setFontBold(bool bold);
    QFont drawFont() const { return font_; }
    void setForeColor(const QColor& c) { fore_ = c; }
    QColor foreColor() const { return fore_; }
    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }
    // Draws text at the pen position; the pen then moves to the start of the next line.
    void print(const QString& text);
    // Draws text at the pen position and leaves the pen after it on the same line.
    void printInline(const QString& text);
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("A")) const;
    // The height of one line of a text strip in pixels: the font's em height rounded to a
    // whole pixel, the line spacing of the face the catalogue was designed with. Strips that
    // draw, hit-test and scroll by lines all use this one measure.
    double lineHeight() const;
    // Clears the drawing (not the bitmap) and puts the pen at 0, 0.
    void cls();

    struct PrintItem {
        double x;
        double y;
        QString text;
        QColor color;
        double size;
        QFont font;
    };
    const std::vector<PrintItem>& prints() const { return prints_; }

    void describeInto(QJsonObject& out) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QImage picture_;
    QString pictureName_;
    QColor back_ = Qt::transparent;
    QFont font_;
    QColor fore_ = Qt::black;
    double x_ = 0;
    double y_ = 0;
    std::vector<PrintItem> prints_;
};

// An image area: transparent until it shows a picture, drawn from its top-left corner.
class ImageButton : public QWidget, public Describable {
    Q_OBJECT
public:
    static constexpr ControlKind Kind = ControlKind::Image;
    explicit ImageButton(QWidget* parent = nullptr);
    void setPicture(const QImage& image, const QString& name);
    void clearPicture();
    bool hasPicture() const { return !picture_.isNull(); }
    const QImage& picture() const { return picture_; }
    QString pictureName() const { return pictureName_; }
    void describeInto(QJsonObject& out) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QImage picture_;
    QString pictureName_;
};

// Thin wrappers over Qt's own widgets, so that each can describe itself.
class ListBox : public QListWidget, public Describable {
    Q_OBJECT
public:
    static constexpr ControlKind Kind = ControlKind::List;
    using QListWidget::QListWidget;
    void describeInto(QJsonObject& out) const override;
};

// A one-line text box with a thin frame and no margins beyond Qt's own. A text wider than
// the box is drawn narrower (down to MinStretch percent of its width) before it scrolls, so
// that a full postal code or telephone number stays in view in the short boxes.
class TextBox : public QLineEdit, public Describable {
    Q_OBJECT
public:
    static constexpr ControlKind Kind = ControlKind::Text;
    static constexpr int MinStretch = 60;
    explicit TextBox(QWidget* parent = nullptr);
    // Dumps and traces show only the last four characters of a secret (a card number).
    void setSecret(bool secret) { secret_ = secret; }
    bool isSecret() const { return secret_; }
    void describeInto(QJsonObject& out) const override;

signals:
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fitText();

    bool secret_ = false;
    bool fitting_ = false;
};

class ComboBox : public QComboBox, public Describable {
    Q_OBJECT
public:
    static constexpr ControlKind Kind = ControlKind::Combo;
    using QComboBox::QComboBox;
    void describeInto(QJsonObject& out) const override;

signals:
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

class ScrollBar : public QScrollBar, public Describable {
    Q_OBJECT
public:
    static constexpr ControlKind Kind = ControlKind::Scroll;
    explicit ScrollBar(QWidget* parent = nullptr) : QScrollBar(Qt::Vertical, parent) {}
    void describeInto(QJsonObject& out) const override;
};

class MultiLineText : public QPlainTextEdit, public Describable {
    Q_OBJECT
public:
    static constexpr ControlKind Kind = ControlKind::MultiText;
    using QPlainTextEdit::QPlainTextEdit;
    void describeInto(QJsonObject& out) const override;

signals:
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

class Label : public QLabel, public Describable {
    Q_OBJECT
public:
    static constexpr ControlKind Kind = ControlKind::Label;
    using QLabel::QLabel;
    void describeInto(QJsonObject& out) const override;
};

class PushButton : public QPushButton, public Describable {
    Q_OBJECT
public:
    static constexpr ControlKind Kind = ControlKind::Button;
    using QPushButton::QPushButton;
    void describeInto(QJsonObject& out) const override;
};

// The place of a media player's button bar on a screen. The screen attaches its player once
// it has one; the bar then fills this place and follows it when the screen moves or resizes
// it. In dumps it lists its buttons by name; scripts click them as "MMControl2.Play".
class PlayerBar : public QWidget, public Describable {
    Q_OBJECT
public:
    static constexpr ControlKind Kind = ControlKind::Bar;
    explicit PlayerBar(QWidget* parent = nullptr) : QWidget(parent) {}
    void attach(MediaPlayer* player);
    MediaBar* bar() const { return bar_; }
    void describeInto(QJsonObject& out) const override;

signals:
    // A button was clicked (its number, 1-based), before its own command runs.
    void buttonClicked(ombrix::BarButton which);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    MediaBar* bar_ = nullptr;
};

// "1234567890123456" -> "************3456".
QString MaskSecret(const QString& text);

} // namespace ombrix
