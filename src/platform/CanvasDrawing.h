#pragma once

class QPainter;
class QWidget;

namespace ombrix {

// How pictures are enlarged (--scale fit): sharp, each picture pixel to the nearest display
// pixels (the default, exact blocks at whole scales), or smooth (--smooth). Chosen once at
// start-up.
void SetSmoothEnlarging(bool smooth);
bool SmoothEnlarging();
// Sets a painter up to draw a picture as the choice says.
void PrepareEnlarging(QPainter& painter);

// The original's look (--pixel-exact): everything on `canvas`, its children's text and
// standard widgets included, is drawn at one display pixel per canvas pixel and then
// enlarged as a whole, so that the screen is an exact enlargement of the 1x screen. Input,
// places and accessibility stay those of the widgets themselves.
void DrawAtOneX(QWidget& canvas);

} // namespace ombrix
