#pragma once

class QImage;
class QPainter;
class QRect;
class QString;
class QWidget;

namespace ombrix {

// How pictures are enlarged (--scale fit): sharp, each picture pixel to the nearest display
// pixels (the default, exact blocks at whole scales), or smooth (--smooth). Chosen once at
// start-up.
void SetSmoothEnlarging(bool smooth);
bool SmoothEnlarging();
// Sets a painter up to draw a picture as the choice says.
void PrepareEnlarging(QPainter& painter);
// Draws picture at the painter's origin, as enlarging says; only what lies in area (the
// region to paint, in the picture's pixels) is needed. A palette or other indirect picture is
// turned into plain pixels first, once per paint, so that the drawing is a straight copy on
// this thread: the painter would otherwise convert it span by span, spread over helper
// threads, about four times slower.
void DrawPicture(QPainter& painter, const QImage& picture, const QRect& area);

// The original's look (--pixel-exact): everything on `canvas`, its children's text and
// standard widgets included, is drawn at one display pixel per canvas pixel and then
// enlarged as a whole, so that the screen is an exact enlargement of the 1x screen. Input,
// places and accessibility stay those of the widgets themselves.
void DrawAtOneX(QWidget& canvas);
// Text drawn at 1x in a program whose display is enlarged: Qt turns the hinting of glyphs off
// when it scales, so they would not be those of a program at 1x. Sets the application font's
// hinting to what the font settings give `family` at 1x.
void HintTextAsAtOneX(const QString& family);
// The standard widgets' look, with what of it Qt draws at the display's pixel ratio even in a
// picture at 1x (the scroll bars' arrows) drawn at the painter's own.
void StyleAsAtOneX();

} // namespace ombrix
