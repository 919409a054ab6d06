#pragma once

#include "app/Screen.h"

namespace ombrix {

// The customer-details screens for post and fax: one layout of text boxes and drop-downs
// whose contents live in OrderState, and a print button that asks first and then prints
// the order form through the print window. The two differ only as their Twin says.
class CustomerEntry : public Screen {
    Q_OBJECT
public:
    // Where the post and the fax screen differ.
    struct Twin {
        ScreenId id;
        QString background;
        bool fax;          // every field usable, card kinds offered, all fields filled
        int printButton;   // the element of Image6 that prints (the other is put away)
        double printWidth; // its width in design pixels
        int printCell;     // its hover cell of "han_p4.bmp"
        qint16 printMode;  // the form printed
    };
    static const Twin Post;
    static const Twin Fax;

    // Payment methods and card kinds, in the order the drop-downs offer them.
    static const QStringList PaymentMethods;
    static const QStringList CardKinds;
    // The payment method a post order always has.
    static const QString PostPayment;

    // Copies every field into OrderState. The post screen stores its fixed payment method and
    // empty card details.
    void ItemSet();

protected:
    CustomerEntry(Shell& shell, const Twin& twin);
    void loadRoutine() override;

private:
    void declareFields();
    void fill();
    // A field lost the focus: which fields it stores depends on the screen.
    void textLeft();
    void print();
    void leaveStoring(ScreenId next, Busy busy);

    const Twin& twin_;
    std::array<TextHandle, 8> Text1;   // name, postal code, address 1 and 2, telephone,
                                       // instalments, card number, card expiry
    ComboHandle Combo1;                // payment method
    ComboHandle Combo2;                // card kind
    std::array<ImageHandle, 2> Image6; // the print button (post, fax)
};

} // namespace ombrix
