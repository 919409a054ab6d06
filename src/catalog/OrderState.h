#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace ombrix {

// The order part of the application state: the cart of the order list, the customer's
// details typed on the customer screens and the variant of the next printed form. It lives
// for the whole run; only program start gives it these values.
struct OrderState {
    static constexpr int CartLines = 6;

    // Title name of each cart line (the list entry text padded with blanks to the width of
    // the title-name field); empty = empty line.
    std::array<QString, CartLines> CartNames{};
    // Entry number in the order table of each cart line; -1 = empty line.
    std::array<qint16, CartLines> CartIndexes{-1, -1, -1, -1, -1, -1};
    // Price in yen of each cart line; 0 for an empty line.
    std::array<qint32, CartLines> CartAmounts{};
    // Filled lines are always 0 .. CartCount-1, in the order they were picked.
    qint16 CartCount = 0;

    // Customer fields: free text, stored as typed.
    QString CustomerName;
    QString AddressLine1;
    QString AddressLine2;
    QString Telephone;
    QString PaymentMethod = QStringLiteral("クレジットカード");
    QString PostalCode;
    QString Instalments = QStringLiteral("1");
    QString CardNumber;
    QString CardExpiry;
    QString CardKind;

    // Layout of the next printed order form.
    qint16 PrintMode = PrintPost;

    static constexpr qint16 PrintPost = 0;
    static constexpr qint16 PrintFax = 2;
};

} // namespace ombrix
