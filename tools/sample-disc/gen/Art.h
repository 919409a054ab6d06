#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

namespace ombrix::disc {

// A control's rectangle in design pixels of the 640 x 480 canvas (fractions allowed); the
// screens place it on whole pixels by truncation, and so does the art.
struct DesignRect {
    double x = 0, y = 0, w = 0, h = 0;
    QRect pixels() const;
};

enum class Shape {
    Panel, // a raised button with a centred label
    Line,  // a flat text line (title lines), label left-aligned
};

// How a button is drawn: as the background shows it, as an idle cell, or lit under the mouse.
enum class Look { Background, Idle, Lit };

struct ButtonArt {
    QString control; // the control it serves, e.g. "Image3(0)"
    DesignRect rect;
    QString label;
    QRgb color = 0x3060C0;
    Shape shape = Shape::Panel;
    // false: the background shows the button as absent (absentLabel, greyed); only the idle
    // cell shows its art.
    bool backgroundShowsIdle = true;
    QString absentLabel{};
};

// One picture of a screen: a backdrop, the band with the screen's name, the bottom bar, any
// decoration, and the art of every button at its design rectangle.
struct Scene {
    QString file;   // picture file, e.g. "menu_b1.bmp"
    QString screen; // the screen(s) it serves, e.g. "Menu"
    QRgb top = 0x203060;
    QRgb bottom = 0x5070B0;
    bool bar = true;
    QList<ButtonArt> buttons;
    std::function<void(QPainter&)> decorate;
};

QImage Render(const Scene& scene, int button = -1, Look look = Look::Lit);
int ButtonIndex(const Scene& scene, const QString& control);
// The picture of one button as a strip cell: the scene with that button in the given look,
// cut at the button's top-left corner.
QImage Cell(const Scene& scene, const QString& control, QSize cellSize, Look look = Look::Lit);

// Drawing pieces shared by the scenes and the other pictures.
void DrawBackdrop(QPainter& painter, const QRect& area, QRgb top, QRgb bottom);
void DrawButton(QPainter& painter, const ButtonArt& button, Look look);
void DrawFrame(QPainter& painter, const QRect& area, QRgb fill, QRgb border);
void DrawCaption(QPainter& painter, const QString& text, const QRect& area, qreal size,
                 QRgb color = 0xFFFFFF);

// The standard button bar.
namespace Bar {
ButtonArt Order();
ButtonArt Back();
ButtonArt Menu();
ButtonArt End(double w = 61, double h = 55);
} // namespace Bar

constexpr QRgb BarColor = 0x1C2438;

} // namespace ombrix::disc
