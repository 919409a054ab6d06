#include "order/CustomerEntry.h"

#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "app/Texts.h"
#include "platform/Dialogs.h"

namespace ombrix {

namespace {

const QString Music = QStringLiteral("bgm2");
const QString Question = QStringLiteral("よろしいですか");

// The text boxes Text1(0..7) by what they hold.
enum Box {
    // The order is used as well as the names: it matches the list of stored texts in fill, and the
    // boxes before BoxInstalments are the ones a post order fills. A new box has to keep both
    // true.
    BoxName,
    BoxPostalCode,
    BoxAddress1,
    BoxAddress2,
    BoxTelephone,
    BoxInstalments,
    BoxCardNumber,
    BoxCardExpiry
};

// The face every entry field writes in: Gothic at 9.6 points.
QFont FieldFont()
{
    QFont f(GothicFont);
    f.setPointSizeF(9.6);
    return f;
}

// The colours of every entry field: black on white.
void styleField(QWidget* w)
{
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        pal.setColor(role, Qt::white);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        pal.setColor(role, Qt::black);
        pal.setColor(QPalette::Disabled, role, Qt::gray); // a field that cannot be used
    }
    w->setPalette(pal);
}

} // namespace

const CustomerEntry::Twin CustomerEntry::Post{
    ScreenId::HANBAI6P, QStringLiteral("han_j06.bmp"), false, 0, 148, 2, OrderState::PrintPost};
const CustomerEntry::Twin CustomerEntry::Fax{
    ScreenId::HANBAI6F, QStringLiteral("han_j05.bmp"), true, 1, 145, 1, OrderState::PrintFax};

const QStringList CustomerEntry::PaymentMethods = {
    QStringLiteral("クレジットカード"), QStringLiteral("郵便振替"), QStringLiteral("現金書留")};
const QStringList CustomerEntry::CardKinds = {
    QStringLiteral("ＶＩＳＡ"), QStringLiteral("ＭＡＳＴＥＲ"), QStringLiteral("ＵＣ"),
    QStringLiteral("ＪＣＢ"),   QStringLiteral("ＮＩＣＯＳ"),   QStringLiteral("ミリオン")};
// Statics of one source file are initialised in the order they are defined, so this has to stay
// below PaymentMethods. Index 2 is the third method in that list.
const QString CustomerEntry::PostPayment = PaymentMethods.at(2);

// twin_ is kept as a reference, so the twin has to outlive the screen. Post and Fax are static
// objects and do.
CustomerEntry::CustomerEntry(Shell& shell, const Twin& twin) : Screen(shell, twin.id), twin_(twin)
{
    declareStrip(2, strips::han_p4);
    declareFields();
    const auto printButton = [this](int i, double width, int cell) {
        return declare(ImageRow({"Image6", i}, {235, 350, width, 34}, Hover::Cell(2, cell),
                                Acts::OnClick, [this] { print(); }));
    };
    // Both elements exist on both screens; the one the other screen uses is put away at load.
    Image6[0] = printButton(0, Post.printWidth, Post.printCell);
    Image6[1] = printButton(1, Fax.printWidth, Fax.printCell);
    speak({{Image6[0], QStringLiteral("印刷する")}, {Image6[1], QStringLiteral("印刷する")},
           {Text1[BoxName], QStringLiteral("お名前")},
           {Text1[BoxPostalCode], QStringLiteral("郵便番号")},
           {Text1[BoxAddress1], QStringLiteral("住所")},
           {Text1[BoxAddress2], QStringLiteral("住所 2行目")},
           {Text1[BoxTelephone], QStringLiteral("電話番号")},
           {Text1[BoxInstalments], QStringLiteral("支払回数")},
           {Text1[BoxCardNumber], QStringLiteral("カード番号")},
           {Text1[BoxCardExpiry], QStringLiteral("有効期限")},
           {Combo1, QStringLiteral("お支払方法")},
           {Combo2, QStringLiteral("カードの種類")}});
    declareStandardBar({.end = true,
                        .menu = true,
                        .back = [this] { leaveStoring(ScreenId::HANBAI5, Busy::BeforeClick); },
                        .guide = false,
                        .onMenu =
                            [this] {
                                // The fields are stored as part of leaving, so that the order
                                // keeps what was typed when the user goes to the menu.
                                leaveToMenuClosingQuiz([this] {
                                    ItemSet();
                                    return true;
                                });
                            },
                        .onEnd =
                            [this] {
                                // The fax screen takes the common end button and stores nothing
                                // here, while the post screen goes to the ending screen itself.
                                if (twin_.fax) {
                                    EndButton();
                                    return;
                                }
                                // What is typed so far goes with the post order to the end.
                                leave({.next = {ScreenId::ENDing},
                                       .prepare =
                                           [this] {
                                               ItemSet();
                                               return true;
                                           },
                                       .busy = Busy::None,
                                       .disable = false});
                            }});
    bar().end.control().setDesignRect({552, 424, 58, 49});
}

void CustomerEntry::declareFields()
{
    // The fields take their font from the canvas they stand on, which has it before they are
    // made. Given to each field once made, it would be a change that every field handles, and
    // a drop-down builds its list for it.
    basePicture()->setFont(FieldFont());
    const auto text = [this](int i, const QRectF& r) {
        Text1[size_t(i)] = declare(TextRow({"Text1", i}, r).onLostFocus([this] { textLeft(); }));
        styleField(Text1[size_t(i)].widget());
    };
    // Declared in the order the keyboard focus moves through them.
    text(BoxName, {178, 153, 294, 21});
    text(BoxPostalCode, {198, 180, 47, 21});
    text(BoxAddress1, {249, 180, 293, 21});
    text(BoxAddress2, {249, 203, 293, 21});
    text(BoxTelephone, {178, 228, 293, 21});
    // The drop-downs offer a choice and take no typing.
    const auto noTyping = [](int key, Qt::KeyboardModifiers) { return key > 0x20 && key <= 0xff; };
    Combo1 = declare(ComboRow("Combo1", {178, 257, 293, 21}).onKey(noTyping).onLostFocus([this] {
        if (twin_.fax)
            shell().state.OrderState.PaymentMethod = Combo1->currentText();
        else
            ItemSet();
    }));
    Combo2 = declare(ComboRow("Combo2", {178, 284, 131, 21}).onKey(noTyping).onLostFocus([this] {
        if (twin_.fax)
            shell().state.OrderState.CardKind = Combo2->currentText();
        else
            ItemSet();
    }));
    for (const ComboHandle& c : {Combo1, Combo2}) {
        c->setEditable(false);
        c->setAttribute(Qt::WA_InputMethodEnabled, false);
        styleField(c.widget());
    }
    text(BoxInstalments, {450, 284, 62, 21});
    text(BoxCardNumber, {178, 311, 176, 21});
    text(BoxCardExpiry, {450, 311, 125, 21});
    Text1[BoxCardNumber]->setSecret(true);
    if (!twin_.fax) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Combo1.widget(), Combo2.widget(), Text1[BoxInstalments].widget(),
                 Text1[BoxCardNumber].widget(), Text1[BoxCardExpiry].widget()})
            w->setEnabled(false);
    }
}

void CustomerEntry::loadRoutine()
{
    FitToScreen();
    loadStrips();
    loadBackground(twin_.background);
    // The fields are filled before the screen is shown, so it does not appear empty first.
    fill();
    showScreen();
    // repaint draws at once instead of waiting for the event loop, so the fields are complete
    // before the steps that follow.
    Combo1->repaint();
    Combo2->repaint();
    for (const TextHandle& t : Text1)
        t->repaint();
    SoundCue(shell(), 2);
    setScreenEnabled(true);
    // With two buttons, 1 - printButton is the other one: post prints with 0 and hides 1, fax
    // prints with 1 and hides 0.
    ImageButton* unused = Image6[size_t(1 - twin_.printButton)].widget();
    unused->setEnabled(false);
    unused->hide();
    shell().state.NarrationName = Music;
    shell().state.MusicName = Music;
    SoundCue(shell(), 3);
    // Qt gives no focus to a disabled widget, so this comes after the screen is enabled.
    Text1[BoxName]->setFocus();
}

void CustomerEntry::fill()
{
    const OrderState& o = shell().state.OrderState;
    // addItems appends, so calling fill twice on the same screen would list the choices twice.
    Combo1->addItems(PaymentMethods);
    if (twin_.fax)
        Combo2->addItems(CardKinds);
    // A stored value that is none of the items leaves the drop-down showing nothing.
    Combo1->setCurrentIndex(twin_.fax ? int(PaymentMethods.indexOf(o.PaymentMethod))
                                      : int(PaymentMethods.indexOf(PostPayment)));
    // The post screen has no card kinds to choose from, and -1 selects nothing.
    Combo2->setCurrentIndex(twin_.fax ? int(CardKinds.indexOf(o.CardKind)) : -1);
    const QString* stored[] = {&o.CustomerName, &o.PostalCode,  &o.AddressLine1, &o.AddressLine2,
                               &o.Telephone,    &o.Instalments, &o.CardNumber,   &o.CardExpiry};
    // On the post screen this is 5: name, postal code, both address lines and telephone. The
    // instalments and card boxes stay empty even when the order holds values from the fax screen.
    const int filled = twin_.fax ? int(Text1.size()) : BoxInstalments;
    for (int i = 0; i < filled; ++i)
        Text1[size_t(i)]->setText(*stored[i]);
}

// Overwrites all ten values with what the widgets show, without trimming or checking them. On the
// post screen this also replaces card details stored earlier with empty texts.
void CustomerEntry::ItemSet()
{
    OrderState& o = shell().state.OrderState;
    o.CustomerName = Text1[BoxName]->text();
    o.AddressLine1 = Text1[BoxAddress1]->text();
    o.AddressLine2 = Text1[BoxAddress2]->text();
    o.PostalCode = Text1[BoxPostalCode]->text();
    o.Telephone = Text1[BoxTelephone]->text();
    o.Instalments = Text1[BoxInstalments]->text();
    o.CardNumber = Text1[BoxCardNumber]->text();
    o.CardExpiry = Text1[BoxCardExpiry]->text();
    o.PaymentMethod = Combo1->currentText();
    o.CardKind = Combo2->currentText();
}

void CustomerEntry::textLeft()
{
    if (!twin_.fax) {
        ItemSet();
        return;
    }
    // On the fax screen a text box stores the typed fields; the drop-downs store their own.
    OrderState& o = shell().state.OrderState;
    // ItemSet writes the drop-downs too, so their stored values are saved and put back around it.
    // Otherwise a stored method that is not in the list, and so shows as nothing, would be
    // replaced by an empty text as soon as a text box lost the focus.
    const QString payment = o.PaymentMethod;
    const QString kind = o.CardKind;
    ItemSet();
    o.PaymentMethod = payment;
    o.CardKind = kind;
}

// Storing is handed to leave as its prepare step, so the caller only names the next screen and the
// busy cursor.
void CustomerEntry::leaveStoring(ScreenId next, Busy busy)
{
    leave({.next = {next},
           .prepare =
               [this] {
                   ItemSet();
                   return true;
               },
           .busy = busy});
}

void CustomerEntry::print()
{
    Shell& s = shell();
    SoundCue(s, 1);
    ItemSet();
    s.state.OrderState.PrintMode = twin_.printMode;
    setScreenEnabled(false);
    IconReset();
    const MessageAnswer answer = s.dialogs().message(Question, MessageIcon::Question, true);
    if (isUnloaded())
        return;
    if (answer != MessageAnswer::Ok) {
        setScreenEnabled(true);
        SoundCue(s, 3);
        return;
    }
    // The screen is drawn again where the question stood, and as it now is, before the print
    // run holds it up.
    drawNow(s.dialogs().lastBoxArea());
    Window* form = s.screens().load(ScreenId::PrnForm);
    setScreenEnabled(true);
    if (form) {
        form->hideScreen();
        s.screens().unload(form);
    }
}

} // namespace ombrix
