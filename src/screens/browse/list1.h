#pragma once

#include "app/Geometry.h"
#include "app/Screen.h"

namespace ombrix {

// The titles of the chosen genre as a text strip, one title a line, in a viewport of
// 20 lines with a scroll bar. The chosen line, the strip's offset and the scroll position
// live in AppState, so every rebuild of the list shows the same part of it with the
// chosen title in blue.
class list1 : public Screen {
    Q_OBJECT
public:
    explicit list1(Shell& shell);

    static constexpr int ViewportLines = 20;

    // Height of one line of the strip in display units: the strip font's line height
    // (its em height), taken once at load; drawing, hit testing and scrolling all use it.
    int lineHeight() const { return h_; }

protected:
    void loadRoutine() override;

private:
    void pressLine(const MouseAct& act);
    void openLine(int line);
    // Keyboard use: the line the keys stand on, drawn as the chosen line is.
    void markKeyLine(int line);
    void scrolled(int value);
    // Writes the title of selection entry k at y (display units) in colour c.
    void writeTitle(int k, double y, const QColor& c);
    // Where the strip shows the line that starts at y (in the list's units).
    QRect lineRect(double y) const;
    // Moves a control to a rectangle given in display units.
    void placeInUnits(Control& c, double left, double top, double width, double height);

    PictureHandle Picture1; // the genre's header
    PictureHandle Picture2; // the viewport
    PictureHandle Picture3; // the strip of titles, inside the viewport
    ScrollHandle VScroll1;
    int h_ = 0;
    int keyLine_ = -1;
    double tx_ = DesignUnitsPerPixel;
};

} // namespace ombrix
