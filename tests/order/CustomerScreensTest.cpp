// The customer screens: the post and fax twins with their differences, what they store and
// when, the question before printing and the print itself; the telephone screen.
#include "OrderDisc.h"

#include "app/Texts.h"
#include "order/CustomerEntry.h"

#include <QComboBox>
#include <QLineEdit>

namespace ombrix::test {
namespace {

// Adds a one-title cart to the sample-disc fixture and gives the tests short ways to reach the
// boxes, drop-downs and printed texts of a customer screen. The tests drive a screen with clicks
// and focus events, then compare three things: the controls, the order state in the shell, and
// what the harness recorded of dialogs, sounds and printing. The order state outlives each window,
// so values stored by one screen show up on the next one loaded within the same test.
class CustomerScreens : public OrderDisc {
protected:
    // The base set-up must run first: it creates the harness, and order() reaches through it.
    void SetUp() override
    {
        OrderDisc::SetUp();
        // These four fields describe the same first cart line, so they change together. The name
        // carries no padding, which lets the print test look for it as an exact list element.
        // Without a title in the cart, the order list's next button would not lead to a customer
        // screen.
        order().CartNames[0] = QStringLiteral("星くずレーサー");
        order().CartIndexes[0] = 1;
        order().CartAmounts[0] = 9800;
        order().CartCount = 1;
    }
    // The box is looked up on the topmost window at each call, so a pointer kept from before a
    // screen change belongs to the old window.
    QLineEdit* text(int i) { return top()->control(QStringLiteral("Text1"), i)->as<TextBox>(); }
    QComboBox* combo(const char* name)
    {
        return top()->control(QString::fromLatin1(name))->as<ComboBox>();
    }
    // Types into a box as a user does; then the focus moves on.
    void type(int i, const QString& s)
    {
        // The order matters: the screens store a field when it loses the focus, so the text has to
        // be in the box before leaveField runs.
        QLineEdit* box = text(i);
        FocusOn(box);
        TypeText(box, s);
        leaveField(box);
    }
    void leaveField(QWidget* w)
    {
        // sendEvent delivers the event before it returns, so the stored value can be checked on
        // the next line. It only tells the widget that the focus left; it does not move the focus
        // to another widget.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    // The texts of the last document printed.
    QStringList printedTexts() const
    {
        QStringList out;
        for (const PrintOp& op : h->printer.ops())
            if (op.kind == PrintOp::Kind::Text)
                out << op.text;
        return out;
    }
};

// Runs the same checks on both screens from one filled order. The post screen comes first and
// empties part of that order, which is why the loop ends by filling it in again.
TEST_F(CustomerScreens, TheTwinsDiffer)
{
    // No value is empty, and the payment method is not the one the post screen fixes, so anything
    // that screen clears or overwrites can be noticed.
    order().CustomerName = QStringLiteral("見本 花子");
    order().PostalCode = QStringLiteral("123-4567");
    order().AddressLine1 = QStringLiteral("架空県見本市1-1");
    order().AddressLine2 = QStringLiteral("見本荘101");
    order().Telephone = QStringLiteral("00-1111-2222");
    order().PaymentMethod = QStringLiteral("郵便振替");
    order().CardKind = QStringLiteral("ＪＣＢ");
    order().Instalments = QStringLiteral("3");
    order().CardNumber = QStringLiteral("1234567812345678");
    order().CardExpiry = QStringLiteral("12/29");
    const struct {
        ScreenId id;
        const char* background;
        bool all; // every field usable and filled
        const char* payment;
        int kinds;
        const char* kind;
        int printButton;
        const char* printHover;
    } twins[] = {
        {ScreenId::HANBAI6P, "parts/menu/han_j06.bmp", false, "現金書留", 0, "", 0,
         "parts/menu/han_p4.bmp#2"},
        {ScreenId::HANBAI6F, "parts/menu/han_j05.bmp", true, "郵便振替", 6, "ＪＣＢ", 1,
         "parts/menu/han_p4.bmp#1"},
    };
    // Listed by the index of the Text1 box that shows each value: 0 is the name, 4 the telephone,
    // 5 the instalments, 7 the card expiry. The list holds its own strings, so it stays complete
    // after the post screen empties the order.
    const QStringList stored = {order().CustomerName, order().PostalCode, order().AddressLine1,
                                order().AddressLine2, order().Telephone,  order().Instalments,
                                order().CardNumber,   order().CardExpiry};
    for (const auto& t : twins) {
        SCOPED_TRACE(t.background);
        Window* w = load(t.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->control(QStringLiteral("BasePicture"))->as<PictureBox>()->pictureName(),
                  t.background);
        for (int i = 0; i < 8; ++i) {
            // Boxes 0 to 4 hold name, address and telephone and work on both screens. Boxes 5 to 7
            // hold the card details: on the post screen they are visible but disabled and empty,
            // even though the order still has values for them.
            const bool usable = i < 5 || t.all;
            EXPECT_EQ(text(i)->isEnabled(), usable) << i;
            EXPECT_EQ(text(i)->text(), usable ? stored[i] : QString()) << i;
            EXPECT_TRUE(text(i)->isVisible()) << i;
            EXPECT_EQ(text(i)->font().pointSizeF(), 9.6);
            EXPECT_EQ(text(i)->font().family(), GothicFont);
            // White inside its frame, whether it can be used or not.
            const QImage drawn = text(i)->grab().toImage();
            EXPECT_EQ(drawn.pixelColor(drawn.width() - 4, drawn.height() / 2), QColor(Qt::white))
                << i;
        }
        for (const char* name : {"Combo1", "Combo2"}) {
            EXPECT_EQ(combo(name)->font().pointSizeF(), 9.6) << name;
            EXPECT_EQ(combo(name)->font().family(), GothicFont) << name;
        }
        EXPECT_EQ(combo("Combo1")->isEnabled(), t.all);
        EXPECT_EQ(combo("Combo2")->isEnabled(), t.all);
        EXPECT_EQ(combo("Combo1")->count(), 3);
        EXPECT_EQ(combo("Combo1")->currentText(), QString::fromUtf8(t.payment));
        EXPECT_EQ(combo("Combo2")->count(), t.kinds);
        EXPECT_EQ(combo("Combo2")->currentText(), QString::fromUtf8(t.kind));
        EXPECT_FALSE(combo("Combo1")->isEditable());
        EXPECT_EQ(w->focusWidget(), text(0));
        Control* print = w->control(QStringLiteral("Image6"), t.printButton);
        // The index is 0 or 1, so subtracting it from 1 gives the other twin's print button, which
        // must be both hidden and disabled.
        Control* other = w->control(QStringLiteral("Image6"), 1 - t.printButton);
        EXPECT_TRUE(print->widget()->isVisible());
        EXPECT_FALSE(other->widget()->isVisible());
        EXPECT_FALSE(other->widget()->isEnabled());
        EXPECT_EQ(print->designRect(), QRectF(235, 350, t.printButton ? 145 : 148, 34));
        MoveOn(print->widget());
        EXPECT_EQ(print->as<ImageButton>()->pictureName(), QString::fromLatin1(t.printHover));
        EXPECT_EQ(st().MusicName, "bgm2");
        // The card number never shows in the clear outside the program.
        QJsonObject d = w->control(QStringLiteral("Text1"), 6)->describe();
        // Sixteen digits become twelve stars and the last four, 5678. On the post screen the box
        // is empty, so there is nothing to mask.
        if (t.all) {
            EXPECT_EQ(d[QStringLiteral("text")].toString(), "************5678");
        }
        click(QStringLiteral("Image3"));
        ASSERT_EQ(topName(), "HANBAI5");
        // Each pass starts with no window loaded; settle() then carries out the deferred
        // deletions.
        h->shell->screens().unloadAll();
        settle();
        if (!t.all) {
            // The post screen stored its fixed payment and emptied the card details.
            EXPECT_EQ(order().PaymentMethod, "現金書留");
            EXPECT_TRUE(order().Instalments.isEmpty());
            EXPECT_TRUE(order().CardNumber.isEmpty());
            EXPECT_TRUE(order().CardExpiry.isEmpty());
            EXPECT_TRUE(order().CardKind.isEmpty());
            // Puts back what the post screen changed; otherwise the fax pass would find cash by
            // registered mail and empty card boxes instead of the values in its row.
            order().PaymentMethod = QStringLiteral("郵便振替");
            order().CardKind = QStringLiteral("ＪＣＢ");
            order().Instalments = QStringLiteral("3");
            order().CardNumber = QStringLiteral("1234567812345678");
            order().CardExpiry = QStringLiteral("12/29");
        }
    }
}

TEST_F(CustomerScreens, TheFaxScreenFirstShowsTheStartValues)
{
    load(ScreenId::HANBAI6F);
    EXPECT_EQ(combo("Combo1")->currentText(), "クレジットカード");
    EXPECT_EQ(combo("Combo2")->currentIndex(), -1);
    EXPECT_EQ(text(5)->text(), "1");
    // After the post screen: cash by registered mail, no instalments, no card.
    click(QStringLiteral("Image3"));
    // The order method decides which customer screen the list's next button opens: 0 is post and 2
    // is fax.
    st().OrderMethod = 0;
    click(QStringLiteral("Image2"));
    ASSERT_EQ(topName(), "HANBAI6P");
    click(QStringLiteral("Image3"));
    st().OrderMethod = 2;
    click(QStringLiteral("Image2"));
    ASSERT_EQ(topName(), "HANBAI6F");
    EXPECT_EQ(combo("Combo1")->currentText(), "現金書留");
    EXPECT_EQ(combo("Combo2")->currentIndex(), -1);
    EXPECT_TRUE(text(5)->text().isEmpty());
    EXPECT_TRUE(text(6)->text().isEmpty());
}

TEST_F(CustomerScreens, FieldsAreStoredWhenTheyLoseTheFocus)
{
    load(ScreenId::HANBAI6F);
    type(0, QStringLiteral("Yamada 山田 太郎"));
    EXPECT_EQ(order().CustomerName, "Yamada 山田 太郎");
    type(6, QStringLiteral("4111111111111111"));
    EXPECT_EQ(order().CardNumber, "4111111111111111");
    // A text box stores the text fields only; a drop-down its own choice only.
    combo("Combo1")->setCurrentIndex(1);
    combo("Combo2")->setCurrentIndex(3);
    type(1, QStringLiteral("765-4321"));
    EXPECT_EQ(order().PaymentMethod, "クレジットカード");
    EXPECT_TRUE(order().CardKind.isEmpty());
    EXPECT_EQ(order().PostalCode, "765-4321");
    leaveField(combo("Combo2"));
    EXPECT_EQ(order().CardKind, "ＪＣＢ");
    EXPECT_EQ(order().PaymentMethod, "クレジットカード");
    leaveField(combo("Combo1"));
    EXPECT_EQ(order().PaymentMethod, "郵便振替");

    // A drop-down takes no typing.
    combo("Combo1")->setFocus();
    // Codes of letter and digit keys equal their characters, so the key also serves as the event's
    // text. Qt's non-editable combo box normally searches its entries for typed characters; here
    // the choice must stay.
    for (int key : {Qt::Key_A, Qt::Key_5, Qt::Key_M}) {
        QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)));
        QApplication::sendEvent(combo("Combo1"), &k);
    }
    EXPECT_EQ(combo("Combo1")->currentText(), "郵便振替");

    // On the post screen a field losing the focus stores all of them.
    click(QStringLiteral("Image3"));
    st().OrderMethod = 0;
    click(QStringLiteral("Image2"));
    ASSERT_EQ(topName(), "HANBAI6P");
    EXPECT_EQ(text(0)->text(), "Yamada 山田 太郎");
    // Leaving the telephone box alone also replaces the payment chosen on the fax screen and
    // clears the card number typed there.
    type(4, QStringLiteral("03-0000-0000"));
    EXPECT_EQ(order().Telephone, "03-0000-0000");
    EXPECT_EQ(order().PaymentMethod, "現金書留");
    EXPECT_TRUE(order().CardNumber.isEmpty());
}

// Box 1 is used three times in a row on one window: narrowed for eight characters, back to normal
// width for two, then narrowed again for fifteen that still do not fit.
TEST_F(CustomerScreens, WhatIsTypedStaysInViewInItsBox)
{
    // A text wider than its box is drawn narrower until it fits; one that fits stays as it is;
    // one that cannot fit even at the narrowest scrolls as before.
    const struct {
        int box;
        QString text;
        bool narrowed;
        bool whole;
    } cases[] = {
        {1, QStringLiteral("123-4567"), true, true},
        {1, QStringLiteral("12"), false, true},
        {0, QStringLiteral("見本 花子"), false, true},
        {4, QStringLiteral("00-1111-2222"), false, true},
        {1, QStringLiteral("1234567-1234567"), true, false},
    };
    load(ScreenId::HANBAI6P);
    top()->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QLineEdit* box = text(c.box);
        // Typing adds to what the box holds, so the text of an earlier case has to go first.
        box->clear();
        type(c.box, c.text);
        EXPECT_EQ(box->font().stretch() < QFont::Unstretched, c.narrowed);
        // The cursor stands after the last character: the first one is still at the left edge
        // and the last one ends inside the frame when the whole text is in view.
        const int middle = box->height() / 2;
        // Position 0 at the left edge means the box has not scrolled. A point beyond a short text
        // maps to its end, so the right-hand check also holds for texts that leave room.
        const bool firstInView =
            box->cursorPositionAt(QPoint(box->contentsRect().left() + 3, middle)) == 0;
        const bool lastInView =
            box->cursorPositionAt(QPoint(box->contentsRect().right() - 3, middle)) ==
            c.text.size();
        EXPECT_EQ(firstInView && lastInView, c.whole);
    }
}

TEST_F(CustomerScreens, CancellingTheQuestionPrintsNothingAndKeepsTheFields)
{
    load(ScreenId::HANBAI6F);
    text(0)->setFocus();
    text(0)->setText(QStringLiteral("見本 太郎")); // typed, the focus still in the box
    // Queued before the click because the question is asked and answered while the click is being
    // handled.
    h->dialogs.answers.push_back(MessageAnswer::Cancel);
    h->log.clear();
    click(QStringLiteral("Image6"), 1);
    ASSERT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_EQ(h->dialogs.shown[0].text, "よろしいですか");
    EXPECT_EQ(h->dialogs.shown[0].icon, MessageIcon::Question);
    EXPECT_TRUE(h->printer.ops().isEmpty());
    // Name and print mode are stored although the user cancelled, so storing comes before the
    // answer takes effect.
    EXPECT_EQ(order().CustomerName, "見本 太郎");
    EXPECT_EQ(order().PrintMode, OrderState::PrintFax);
    EXPECT_EQ(topName(), "HANBAI6F");
    EXPECT_TRUE(top()->isEnabled());
    const QStringList media = h->log.lines(QStringLiteral("media"));
    EXPECT_TRUE(media.contains("MM1 play parts/WAV/pi.wav"));
    // The last music command must be a play: the background music runs again after the question.
    EXPECT_EQ(media.filter(QStringLiteral("MM2 play")).last(), "MM2 play parts/WAV/bgm2.wav");
}

TEST_F(CustomerScreens, OkPrintsTheFormOfTheScreenAndStaysThere)
{
    const struct {
        ScreenId id;
        int button;
        qint16 mode;
        const char* payment;
    } cases[] = {{ScreenId::HANBAI6P, 0, OrderState::PrintPost, "現金書留"},
                 // After the post screen the fax screen shows the payment it stored.
                 {ScreenId::HANBAI6F, 1, OrderState::PrintFax, "現金書留"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        load(c.id);
        // The name differs per case, so a text left from the other screen's print cannot satisfy
        // the check.
        const QString name = QStringLiteral("印刷 %1 子").arg(c.button);
        text(0)->setFocus();
        text(0)->setText(name);
        // Counted relative to the start of the pass, because the printer is shared and each pass
        // prints twice.
        const int ended = h->printer.documentsEnded();
        h->log.clear();
        click(QStringLiteral("Image6"), c.button);
        EXPECT_EQ(order().PrintMode, c.mode);
        EXPECT_EQ(h->printer.documentsEnded(), ended + 1);
        const QStringList texts = printedTexts();
        EXPECT_TRUE(texts.contains(name)) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.payment)));
        EXPECT_TRUE(texts.contains(QStringLiteral("星くずレーサー")));
        // This text belongs to the post form only; the fax form must not contain it.
        EXPECT_EQ(texts.contains(QStringLiteral(" ｷﾘﾄﾘ ")), c.mode == OrderState::PrintPost);
        EXPECT_EQ(topName(), ScreenName(c.id));
        EXPECT_TRUE(top()->isEnabled());
        EXPECT_EQ(h->shell->screens().find(ScreenId::PrnForm), nullptr);
        // Exactly one print job, checked before the second click adds another to the log.
        EXPECT_EQ(h->log.lines(QStringLiteral("print")), (QStringList{"start", "end"}));
        EXPECT_TRUE(h->log.lines(QStringLiteral("screen")).contains("PrnForm unload"));
        // It may print again.
        click(QStringLiteral("Image6"), c.button);
        EXPECT_EQ(h->printer.documentsEnded(), ended + 2);
        h->shell->screens().unloadAll();
        settle();
    }
}

// Both ways out of the screen, to the menu and to the end, must store a box that still has the
// focus. The second load reuses the same order.
TEST_F(CustomerScreens, MenuAndEndStoreWhatWasTyped)
{
    load(ScreenId::HANBAI6P);
    text(2)->setFocus();
    text(2)->setText(QStringLiteral("東京都架空区1-2-3"));
    click(QStringLiteral("Image4"));
    EXPECT_EQ(topName(), "Menu");
    EXPECT_EQ(order().AddressLine1, "東京都架空区1-2-3");
    h->shell->screens().unloadAll();
    settle();
    load(ScreenId::HANBAI6P);
    text(3)->setFocus();
    text(3)->setText(QStringLiteral("見本荘"));
    click(QStringLiteral("Image1"));
    EXPECT_EQ(topName(), "ENDing");
    EXPECT_EQ(order().AddressLine2, "見本荘");
}

TEST_F(CustomerScreens, TheTelephoneScreenIsAPictureWithItsButtons)
{
    Window* w = load(ScreenId::HANBAI6T);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->control(QStringLiteral("BasePicture"))->as<PictureBox>()->pictureName(),
              "parts/menu/han_j04.bmp");
    EXPECT_EQ(st().MusicName, "bgm2");
    // The screen was loaded directly here, so its back button leads to the order list no matter
    // how it was opened.
    click(QStringLiteral("Image3"));
    EXPECT_EQ(topName(), "HANBAI5");
}

} // namespace
} // namespace ombrix::test
