/*
 * Runs the order list by keeping three things in step: the marks in the list box, the cart in
 * OrderState and the panel of amounts. loadRoutine reads the index, fills the list and marks what
 * the cart already holds. After that a click goes through listClicked to ListSel, which changes
 * the cart and has drawPanel rebuild the rows from it. A list row's number is also its slot in
 * OrderTable and its value in CartIndexes, so list and table must keep the same order. ListBusy
 * tells the screen's own marking from clicks.
 */
#include "order/HANBAI5.h"

#include "app/DiscData.h"
#include "app/Geometry.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "app/Texts.h"
#include "order/Cart.h"

#include <QScopedValueRollback>

namespace ombrix {

namespace {

const QString Music = QStringLiteral("bgm2");
constexpr double RowWidth = 385;
constexpr double WideRowWidth = 426 + 1.0 / 3;
constexpr double AmountLeft = 333;
constexpr double AmountWidth = 46;
constexpr double AmountHeight = 13;
// The cart lines' rows inside the panel, top to bottom.
constexpr double LineTop[OrderState::CartLines] = {1, 14, 28, 42, 57, 72};

// Where each row lies inside the panel, and its amount inside the row, by row index.
struct RowPlace {
    QRectF row;
    QRectF amount;
};

// Amount places are relative to their row, so a row further left needs a larger offset to keep the
// column: the net row starts at 2 and its amount at 373, which gives 375 in the panel, the same as
// 42 + 333 for the ordinary rows.
RowPlace placeOf(int i)
{
    const QRectF amount(AmountLeft, 0, AmountWidth, AmountHeight);
    if (i < OrderState::CartLines)
        return {{i == 5 ? 43.2 : 42, LineTop[i], RowWidth, 12}, amount};
    switch (i) {
    case 6: // net amount, on its own background
        return {{2, 102, WideRowWidth, 14}, {373, 0, AmountWidth, AmountHeight}};
    case 7: // discount
        return {{42, 87, RowWidth, 12}, amount};
    case 8: // postage
        return {{42, 117, RowWidth, 12}, amount};
    case 9: // consumption tax
        return {{42, 131, RowWidth, 14}, amount};
    default: // grand total, on its own background
        return {{2, 146 + 1.0 / 3, WideRowWidth, 13}, {366.2, 0, 54.4, 12.8}};
    }
}

} // namespace

HANBAI5::HANBAI5(Shell& shell) : Screen(shell, ScreenId::HANBAI5)
{
    List3 = declare(ListRow("List3", {216, 17, 376, 210}).onChange([this] { listClicked(); }));
    Picture1 = declare(PictureRow("Picture1", {165, 234, 449, 163}));
    // Each row is a child of the panel and each amount a child of its row, which is why placeOf
    // gives nested coordinates. The panel must therefore be declared before the rows.
    for (int i = 0; i < Panel::Rows; ++i) {
        const RowPlace p = placeOf(i);
        Picture2[size_t(i)] = declare(PictureRow({"Picture2", i}, p.row), Picture1.widget());
        Label1[size_t(i)] =
            declare(LabelRow({"Label1", i}, p.amount), Picture2[size_t(i)].widget());
    }
    Image2 = declare(ImageRow("Image2", {40, 253, 112, 28}, Hover::Holder("Image6"), Acts::OnClick,
                              [this] { next(); }));
    Image6 = declare(ImageRow("Image6", {40, 520, 112, 28}).hidden());
    declareStandardBar(
        {.end = true,
         .menu = true,
         .back = [this] { leave({.next = {ScreenId::HANBAI3}, .busy = Busy::BeforeClick}); },
         .guide = false});
    bar().end.control().setDesignRect({552, 424, 58, 52});
    speak({{List3, QStringLiteral("ご注文のタイトル")}, {Image2, QStringLiteral("次へ")}});

    ListBox* list = List3.widget();
    // In this mode a click flips one entry and leaves the other marks alone, matching the way
    // ListSel toggles a single title in the cart.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    list->setPalette(pal);
    // The amounts lie over row pictures, two of which have a background of their own, so the
    // labels must not paint one over it.
    for (const LabelHandle& l : Label1) {
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setAutoFillBackground(false);
    }
}

void HANBAI5::loadRoutine()
{
    FitToScreen();
    // The index has to be read first: both the list and the panel take their texts and prices from
    // OrderTable. Without it the screen cannot load, so the failure is thrown.
    if (!LoadOrderIndex(shell(), QStringLiteral("index_j.txt")))
        throw LoadFailure("missing index db/index_j.txt");
    loadStrips();
    loadBackground(QStringLiteral("han_j07.bmp"));
    loadPictureInto(Picture1, QStringLiteral("han_p5.bmp"));
    loadPictureInto(Image6, QStringLiteral("han_p6.bmp"));
    loadPictureInto(Picture2[6], QStringLiteral("han_p7.bmp"));
    loadPictureInto(Picture2[10], QStringLiteral("han_p8.bmp"));

    // A display of 120 dots per inch gets smaller texts in the panel and the list.
    const bool largeDpi = SameUnitsPerPixel(unitsPerPixelX(), LargeDpiUnitsPerPixel);
    QFont listFont(GothicFont);
    listFont.setPointSizeF(largeDpi ? 8 : 9.6);
    List3->setFont(listFont);
    QFont amountFont(GothicFont);
    amountFont.setPointSizeF(largeDpi ? 8 : 9);
    for (const LabelHandle& l : Label1)
        l->setFont(amountFont);
    if (largeDpi)
        Picture2[6]->setFontSize(8);

    fillList();
    {
        // Marking entries changes the selection just as a click does; without the guard
        // listClicked would toggle the restored titles in the cart. The rollback puts the old
        // value back when the block ends, even on an exception.
        const QScopedValueRollback<qint16> busy(ListBusy, 1);
        const OrderState& order = shell().state.OrderState;
        for (qint16 k : order.CartIndexes)
            if (k != -1)
                markEntry(k, true);
        for (int i = 0; i < OrderState::CartLines; ++i)
            Picture2[size_t(i)]->setFontSize(8);
        drawPanel();
    }
    setScreenEnabled(true);
    showScreen();
    // Paints the list at once instead of waiting for the event loop, so it is drawn before the
    // sound cue.
    List3->repaint();
    SoundCue(shell(), 2);
    shell().state.NarrationName = Music;
    shell().state.MusicName = Music;
    SoundCue(shell(), 3);
}

void HANBAI5::fillList()
{
    AppState& st = shell().state;
    List3->clear();
    // Entries are added in slot order without gaps, so row k stands for OrderTable[k]; ListSel and
    // the marking of the cart rely on this.
    for (int slot = 0; slot < st.OrderCount && slot < TableSlots; ++slot)
        List3->addItem(ListEntryText(st.OrderTable[size_t(slot)]));
}

void HANBAI5::markEntry(int k, bool marked)
{
    // item() gives null for a row outside the list, so an index without an entry is skipped.
    if (QListWidgetItem* item = List3->item(k))
        item->setSelected(marked);
}

void HANBAI5::listClicked()
{
    if (ListBusy == 1)
        return;
    const QScopedValueRollback<qint16> busy(ListBusy, 1);
    SoundCue(shell(), 1);
    ListSel();
    shell().state.NarrationName = Music;
    shell().state.MusicName = Music;
    SoundCue(shell(), 3);
}

void HANBAI5::ListSel()
{
    // currentRow is -1 when the list has no current entry; stopping here keeps k valid as an index
    // into OrderTable.
    const int k = List3->currentRow();
    if (k < 0)
        return;
    AppState& st = shell().state;
    const QString name = FieldText(st.OrderTable[size_t(k)], layout::index::TitleName);
    // The namespace is spelled out because this method hides the free function of the same name,
    // which does the actual change to the cart.
    if (ombrix::ListSel(st.OrderState, static_cast<qint16>(k), name) == CartChange::Full) {
        // A seventh title stays out: its mark goes again, the panel stays as it is.
        const QScopedValueRollback<qint16> busy(ListBusy, 1);
        markEntry(k, false);
        return;
    }
    drawPanel();
}

void HANBAI5::drawPanel()
{
    OrderState& order = shell().state.OrderState;
    const Panel panel = DrawPanel(order, shell().state.OrderTable);
    for (int i = 0; i < OrderState::CartLines; ++i) {
        PictureBox* row = Picture2[size_t(i)].widget();
        // Wiped before the check for an empty line, so a title taken out of the cart leaves
        // neither its name nor its amount behind.
        row->cls();
        Label1[size_t(i)]->clear();
        if (order.CartIndexes[size_t(i)] == -1)
            continue;
        row->setForeColor(Qt::black);
        row->print(panel.names[size_t(i)]);
        Label1[size_t(i)]->setText(panel.labels[size_t(i)]);
        // The amount goes back into the shared order state along with being shown, so drawing the
        // panel also updates the order.
        order.CartAmounts[size_t(i)] = panel.amounts[size_t(i)];
    }
    for (int i = OrderState::CartLines; i < Panel::Rows; ++i)
        Label1[size_t(i)]->setText(panel.labels[size_t(i)]);
    // A screen reader reads each amount with its row's name, and the yen sign as one.
    static const char* const totals[] = {"小計", "割引", "送料", "消費税", "合計"};
    for (int i = 0; i < Panel::Rows; ++i) {
        // Total rows start at 6, so the caption index is the row less CartLines: row 8 takes
        // totals[2], the postage.
        const QString name = i < OrderState::CartLines ? panel.names[size_t(i)].trimmed()
                                                       : QString::fromUtf8(totals[i - OrderState::CartLines]);
        QString amount = Label1[size_t(i)]->text();
        if (amount.startsWith(QLatin1Char('\\')))
            amount.replace(0, 1, QStringLiteral("¥"));
        // Only the accessible name gets the replaced sign; the visible text keeps its backslash. A
        // row without an amount gets an empty name, so an unused cart line is not read out.
        Label1[size_t(i)]->setAccessibleName(amount.isEmpty() ? QString() : name + QLatin1Char(' ') + amount);
    }
}

void HANBAI5::next()
{
    const AppState& st = shell().state;
    // With an empty cart the button does nothing, not even click; mouseOverControl tests the same
    // count, so it does not light either.
    if (st.OrderState.CartCount == 0)
        return;
    ScreenId customer = ScreenId::None;
    switch (OrderBy(st.OrderMethod)) {
    case OrderBy::Post:
        customer = ScreenId::HANBAI6P;
        break;
    case OrderBy::Telephone:
        customer = ScreenId::HANBAI6T;
        break;
    case OrderBy::Fax:
        customer = ScreenId::HANBAI6F;
        break;
    // A stored number that is none of the three methods has no customer screen, so the order list
    // stays open.
    default:
        return;
    }
    leave({.next = {customer}, .busy = Busy::BeforeClick});
}

void HANBAI5::IconReset()
{
    for (const ImageHandle& b : {bar().end, bar().back, bar().menu, Image2})
        b->clearPicture();
}

void HANBAI5::mouseOverControl(Control& c)
{
    // The list has no hover picture of its own; moving onto it only puts out whichever button was
    // lit.
    if (&c == &List3.control()) {
        IconReset();
        return;
    }
    // The next button lights only when there is something to order.
    if (&c == &Image2.control() && shell().state.OrderState.CartCount == 0)
        return;
    Screen::mouseOverControl(c);
}

} // namespace ombrix
