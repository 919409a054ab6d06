#pragma once

#include "app/Screen.h"

namespace ombrix {

// The order list: every title of the genre index in a multi-select list box where a click
// toggles a title in or out of the cart (six lines at most), and under it a panel with the
// cart's names and prices and the totals. The cart lives in OrderState, so every visit
// shows it again. The next button leads to the customer screen of the order method.
class HANBAI5 : public Screen {
    Q_OBJECT
public:
    explicit HANBAI5(Shell& shell);

    // Toggles the list's current entry in or out of the cart and redraws the panel.
    void ListSel();
    void IconReset() override;

    // While 1, a change of the list's marks is the screen's own and no click.
    qint16 ListBusy = 0;

protected:
    void loadRoutine() override;
    void mouseOverControl(Control& c) override;

private:
    void fillList();
    void listClicked();
    void drawPanel();
    void next();
    // Marks or unmarks list entry k without taking it as a click.
    void markEntry(int k, bool marked);

    ListHandle List3;
    PictureHandle Picture1;                 // the panel with the row captions
    std::array<PictureHandle, 11> Picture2; // rows 0..5 cart lines, 6 net, 7 discount, 8..10
    std::array<LabelHandle, 11> Label1;     // the amount of each row
    ImageHandle Image2;                     // next
    ImageHandle Image6;                     // holds the next button's hover picture
};

} // namespace ombrix
