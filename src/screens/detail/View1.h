#pragma once

#include "app/Screen.h"
#include "catalog/Records.h"

#include <functional>

namespace ombrix {

// One title of the current selection in detail: its name in the header strip at the
// largest size that fits, the large picture, the description text, the position/total
// counter, arrows through the selection with wrap-around, and the demonstration button
// for titles that have one.
class View1 : public Screen {
    Q_OBJECT
public:
    explicit View1(Shell& shell);

    // Shows the title at CurrentTitle.
    void Scrl();
    // Steps to the previous / next title (wrapping around) and shows it.
    void BeforeDisp();
    void NextDisp();
    // Clears the bar buttons; the arrows and, for a title with a demonstration, the
    // demonstration button get their idle pictures.
    void IconReset() override;

    // The BrowseTable slot of the title on show.
    qint16 shownRow() const { return ShownRow; }

    // Largest and smallest sizes tried for the title name, in points.
    static constexpr int LargestTitleSize = 26;
    static constexpr int SmallestTitleSize = 8;
    // The size at which a name fits: the first of 26, 25, ... 8 at which the strip is
    // wider than the name's width (measured by width(size)); 8 when none is.
    static int FittingTitleSize(double stripWidth, const std::function<double(int)>& width);
    // "05/12": both numbers with at least two digits.
    static QString CounterText(int position, int count);
    // Whether a DemoKind field's text names a demonstration: first character "A", "I"
    // or "V", upper case only.
    static bool HasDemonstration(const QString& demoKind);

protected:
    void loadRoutine() override;
    void mouseOverControl(Control& c) override;
    void revealed() override;

private:
    const IndexRecord& shownRecord() const;
    bool shownHasDemo() const;
    void showLargePicture();
    void showCounter();
    void showTitleName();
    void arrow(bool next);
    void startDemonstration();
    void showDemoButton();
    void back();
    void placeArrows(double top);

    PictureHandle Picture1; // the title's name
    PictureHandle Picture2; // the large picture
    PictureHandle Picture3; // the counter
    MultiTextHandle Text1;  // the description
    ImageHandle Image5;     // previous title
    ImageHandle Image6;     // next title
    ImageHandle Image7;     // the demonstration
    qint16 ShownRow = 0;
};

} // namespace ombrix
