/*
 * Lays out a one-page order form as a list of print steps and returns it without printing
 * anything. Rows of text go through OutPut and move the page's pen down, while rules are drawn at
 * a given height and leave the pen alone, so the order of the calls is the layout. Heights needed
 * later, such as the top of the table, are therefore saved as the pen passes them. The print mode
 * decides what follows the table: nothing, a memo heading, or a cutting line with an address
 * label.
 */
#include "print/OrderForm.h"

#include "catalog/Amounts.h"
#include "catalog/EraDate.h"
#include "print/FormPage.h"

#include <initializer_list>

namespace ombrix {

namespace {

using form::RuleLeft;
using form::RuleRight;

// row narrows x to qint16, so it has to stay below 32768, and any fraction is dropped.
struct Item {
    qreal x;
    QString text;
};

// Writes the form row by row through OutPut; every row ends its line at its own size.
class FormWriter {
public:
    explicit FormWriter(FormPage& page) : page_(page) {}

    void row(qreal size, std::initializer_list<Item> items) { row(size, QList<Item>(items)); }
    // The size is set first because the page takes both text width and line height from it. The
    // last item passes 0 to OutPut and the others 1, so only the last ends the line. An empty list
    // writes nothing and leaves the pen where it was.
    void row(qreal size, const QList<Item>& items)
    {
        page_.setFontSize(size);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const bool last = i + 1 == items.size();
            OutPut(0, page_, qint16(items[i].x), -1, items[i].text, last ? 0 : 1);
        }
    }
    // One item with no text is needed here, since a row without items would never end its line.
    void emptyRow(qreal size) { row(size, {{0, QString()}}); }

    qreal y() const { return page_.currentY(); }
    // Measures at the size given, not at the page's current one, so a position can be worked out
    // before its row sets the font.
    qreal width(const QString& text, qreal size) const
    {
        return page_.metrics().textWidth(text, size);
    }
    qreal centred(const QString& text, qreal size) const
    {
        return qRound((form::Width - width(text, size)) / 2);
    }

    // y already includes the top margin, as y() returns it; the page adds only the left margin to
    // a line.
    void rule(qreal y, int penWidth) { page_.line(RuleLeft, y, RuleRight, y, penWidth); }
    void line(qreal x1, qreal y1, qreal x2, qreal y2, int penWidth, bool dotted = false)
    {
        page_.line(x1, y1, x2, y2, penWidth, dotted);
    }

    // Lifts the pen so that the next row's text straddles the line just drawn: its top ends
    // a third of a line above it.
    void raiseOnto(qreal lineY, qreal size)
    {
        // With a line height of 240 the pen goes 80 + 60 = 140 above the line, so the row reaches
        // from 140 above it to 100 below. The size must be the one the next row uses.
        const qreal h = page_.metrics().lineHeight(size);
        page_.setCurrentY(lineY - (h / 3 + h / 4));
    }

private:
    FormPage& page_;
};

} // namespace

QList<PrintOp> LayOutOrderForm(const OrderState& order, const VendorSettings& vendor,
                               const QDate& today, const PrintMetrics& metrics,
                               QSizeF printableSize)
{
    FormPage page(metrics);
    page.MarginX = (printableSize.width() - form::Width) / 2;
    page.MarginY = (printableSize.height() - form::Height) / 2;
    // The top margin enters here, once, through the pen; every later height is taken from the pen
    // and so contains it.
    page.setCurrentY(page.MarginY);
    FormWriter w(page);

    // Date, heading, vendor block.
    w.row(12, {{8000, EraDate(today)}});
    w.emptyRow(12);
    const QString heading = QStringLiteral("ＲＡＶＯ ＣＤ－ＲＯＭダイレクトサービス申込書");
    const qreal headingX = w.centred(heading, 16);
    w.row(16, {{headingX, heading}});
    // The row has already ended its line, so y() is now the bottom of the heading and the rule
    // underlines it.
    w.line(headingX, w.y(), headingX + w.width(heading, 16), w.y(), 2);
    w.emptyRow(16);
    w.row(12, {{500, vendor.VendorCompany}});
    w.row(12, {{500, vendor.VendorCentre}});
    w.row(12, {{500, vendor.VendorSection}});
    w.row(12, {{500, QStringLiteral("TEL ") + vendor.VendorTel}});
    w.row(12, {{500, QStringLiteral("FAX ") + vendor.VendorFax}});
    w.emptyRow(12);

    // Customer block.
    w.row(12, {{1000, QStringLiteral("住所")}, {3300, QStringLiteral("〒 ") + order.PostalCode}});
    w.row(12, {{3300, order.AddressLine1}});
    w.row(12, {{3300, order.AddressLine2}});
    w.row(12, {{1000, QStringLiteral("氏名")}, {3300, order.CustomerName}});
    w.row(12, {{1000, QStringLiteral("電話")}, {3300, order.Telephone}});
    w.row(12, {{1000, QStringLiteral("支払方法")}, {3300, order.PaymentMethod}});
    w.row(12, {{1000, QStringLiteral("ｸﾚｼﾞｯﾄｶｰﾄﾞの種類")}, {3300, order.CardKind}});
    w.row(12, {{1000, QStringLiteral("お支払回数")},
               {3300, order.Instalments + QStringLiteral(" 回")}});
    w.row(12, {{1000, QStringLiteral("ｸﾚｼﾞｯﾄｶｰﾄﾞNo.")}, {3300, order.CardNumber}});
    w.row(12, {{1000, QStringLiteral("有効期限")}, {3300, order.CardExpiry}});
    w.emptyRow(12);
    w.emptyRow(12);

    // The table.
    const qreal tableTop = w.y();
    w.rule(tableTop, 6);
    w.row(12, {{600, QStringLiteral("No.")},
               {4150, QStringLiteral("商  品  名")},
               {8570, QStringLiteral("金 額")}});
    w.rule(w.y(), 6);
    // Amounts are set flush right, two digits' width short of the right rule: a text 900 wide with
    // a pad of 240 starts 1140 left of it.
    const qreal amountPad = metrics.textWidth(QStringLiteral("99"), 12);
    const auto amountAt = [&](const QString& text) -> Item {
        return {qreal(qRound(RuleRight - w.width(text, 12) - amountPad)), text};
    };

    // Every cart line gets a numbered row and a rule, filled or not, so the table has the same
    // height for any order. A zero amount leaves its cell blank.
    for (int i = 0; i < OrderState::CartLines; ++i) {
        QList<Item> items{{550, QStringLiteral("  ") + QString::number(i + 1)},
                          {1480, order.CartNames[i]}};
        if (order.CartAmounts[i] != 0)
            items.append(amountAt(AmountText(order.CartAmounts[i], AmountPattern::Total)));
        w.row(12, items);
        w.rule(w.y(), 3);
    }

    const OrderTotals totals = ComputeTotals(order.CartAmounts, order.CartCount);
    QList<Item> discount{{550, QStringLiteral("割引")}};
    // With one article or none the discount row keeps its label but shows no amount. Otherwise the
    // sign is turned, so that a discount reads as a deduction.
    if (order.CartCount > 1)
        discount.append(
            amountAt(AmountText(-totals.discountRoundedDown(), AmountPattern::TotalOrZero)));
    w.row(12, discount);
    w.rule(w.y(), 3);
    w.rule(w.y(), 6);
    // The net amount is held in tenths and needs the formatter for tenths; the other totals go
    // through AmountText.
    w.row(12, {{550, QStringLiteral("合計")},
               amountAt(AmountTextTenths(totals.NetAmountTenths, AmountPattern::Total))});
    w.rule(w.y(), 6);
    w.row(12, {{550, QStringLiteral("送料")},
               amountAt(AmountText(totals.Postage, AmountPattern::TotalOrZero))});
    w.rule(w.y(), 6);
    w.row(12, {{550, QStringLiteral("消費税")},
               amountAt(AmountText(totals.ConsumptionTax, AmountPattern::Total))});
    w.rule(w.y(), 6);
    w.row(12, {{550, QStringLiteral("総計")},
               amountAt(AmountText(totals.GrandTotal, AmountPattern::Total))});
    const qreal tableBottom = w.y();
    w.rule(tableBottom, 6);
    // The upright rules come last because the bottom of the table is known only after its final
    // row. Those at 1300 and 8200 part the numbers, the names and the amounts.
    w.line(RuleLeft, tableTop, RuleLeft, tableBottom, 6);
    w.line(RuleRight, tableTop, RuleRight, tableBottom, 6);
    w.line(1300, tableTop, 1300, tableBottom, 3);
    w.line(8200, tableTop, 8200, tableBottom, 3);
    w.emptyRow(12);
    w.emptyRow(12);

    // Saved before the pen is raised, since the line and the caption that straddles it are both
    // placed from this height.
    const qreal cutY = w.y();
    // Any other print mode ends the form below the table.
    if (order.PrintMode != OrderState::PrintPost && order.PrintMode != OrderState::PrintFax)
        return page.ops();
    if (order.PrintMode == OrderState::PrintFax) {
        w.line(RuleLeft, cutY, RuleRight, cutY, 2);
        const QString memo = QStringLiteral(" メモ ");
        w.raiseOnto(cutY, 12);
        w.row(12, {{w.centred(memo, 12), memo}});
        return page.ops();
    }

    // Post form: cut along the dotted line, the label addresses the envelope.
    w.line(RuleLeft, cutY, RuleRight, cutY, 1, true);
    const QString cut = QStringLiteral(" ｷﾘﾄﾘ ");
    // Raised for size 8, the size of the caption row, so that the small text sits across the
    // dotted line.
    w.raiseOnto(cutY, 8);
    w.row(8, {{w.centred(cut, 8), cut}});
    w.emptyRow(8);
    // The top edge can be drawn at once, but the sides and the bottom wait until the address rows
    // have moved the pen to the label's lower end.
    const qreal labelTop = w.y();
    w.line(800, labelTop, 5300, labelTop, 1);
    w.emptyRow(12);
    w.row(12, {{1500, QStringLiteral("〒") + vendor.VendorPostalCode}});
    w.row(12, {{1500, vendor.VendorAddress}});
    w.row(12, {{1500, vendor.VendorCompany}});
    w.row(12, {{1500, vendor.VendorCentre}});
    w.row(12, {{1500, vendor.VendorSection}});
    w.emptyRow(12);
    const qreal labelBottom = w.y();
    w.line(800, labelTop, 800, labelBottom, 1);
    w.line(5300, labelTop, 5300, labelBottom, 1);
    w.line(800, labelBottom, 5300, labelBottom, 1);
    w.row(8, {{1550, QStringLiteral("※宛名ﾗﾍﾞﾙとしてご利用ください")}});
    return page.ops();
}

} // namespace ombrix
