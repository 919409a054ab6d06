/*
 * Describes the pictures of the ordering screens: four guide pages, the order list, a telephone
 * page and two entry forms. guidePage and entryPage hold what their pages share, so a change there
 * affects several pictures. guidePage leaves the buttons to its caller, because arrows and choices
 * differ from page to page. The other scenes are filled completely in one place. Lists of buttons
 * are assigned first and the bar is appended afterwards, since an assignment would remove it.
 */
#include "gen/GlyphText.h"
#include "gen/Scenes.h"

#include <QPainter>

namespace ombrix::disc {

namespace {

constexpr QRgb GuideTop = 0x183018;
constexpr QRgb GuideBottom = 0x5A8A4A;

QList<ButtonArt> orderBar()
{
    return {Bar::Back(), Bar::Menu(), Bar::End()};
}

ButtonArt nextArrow(double x, double y, double w, double h)
{
    // The caller gives the rectangle because the arrow is placed differently on the first guide
    // page, while the control name is the same on each page that uses it.
    return {QStringLiteral("Image5"), {x, y, w, h}, QStringLiteral("つぎへ ▶"), 0xC06818};
}

// The name is a parameter because it is Image6 on page 3 but Image5 on page 4, where no next arrow
// uses that name.
ButtonArt previousArrow(const QString& control)
{
    // Drawn where the previous buttons of both pages overlap (91 x 46).
    return {control, {18, 358, 91, 46}, QStringLiteral("◀ まえへ"), 0xC06818};
}

void guidePage(Scene& s, const char* file, const char* screen, int page, const QString& text)
{
    s.file = QString::fromLatin1(file);
    s.screen = QString::fromLatin1(screen);
    s.top = GuideTop;
    s.bottom = GuideBottom;
    // Page and text are copied into the function, as the reference to text may no longer be valid
    // when it is called.
    s.decorate = [page, text](QPainter& p) {
        DrawCaption(p, QStringLiteral("ご注文ガイド　%1 ／ ４").arg(page), QRect(20, 34, 600, 44),
                    30, 0xFFF080);
        DrawCaption(p, text, QRect(20, 90, 600, 150), 20);
    };
}

void entryCaptions(QPainter& p, bool post)
{
    // Captions are right-aligned: x + w is the right edge and the text starts its own width to the
    // left of it. For the name, 80 + 94 = 174, which is 4 short of its box at 178; the other
    // captions keep the same gap.
    auto caption = [&p](const QString& text, int x, int y, int w) {
        GlyphText::Draw(p, text, 14, QPointF(x + w - GlyphText::Width(text, 14), y + 3),
                        QColor(0xFFFFFF));
    };
    caption(QStringLiteral("お名前"), 80, 153, 94);
    caption(QStringLiteral("住所　〒"), 80, 180, 114);
    caption(QStringLiteral("電話番号"), 80, 228, 94);
    caption(QStringLiteral("お支払方法"), 60, 257, 114);
    caption(QStringLiteral("カードの種類"), 60, 284, 114);
    caption(QStringLiteral("支払回数"), 370, 284, 76);
    caption(QStringLiteral("カード番号"), 60, 311, 114);
    caption(QStringLiteral("有効期限"), 370, 311, 76);
    // The order matters to the loop below. The first five boxes are name, postcode, two address
    // lines and telephone number; the last five belong to payment.
    const QRect boxes[] = {{178, 153, 294, 21}, {198, 180, 47, 21},  {249, 180, 293, 21},
                           {249, 203, 293, 21}, {178, 228, 293, 21}, {178, 257, 293, 21},
                           {178, 284, 131, 21}, {450, 284, 62, 21},  {178, 311, 176, 21},
                           {450, 311, 125, 21}};
    for (int i = 0; i < 10; ++i) {
        // On the post form the payment boxes are drawn grey. Index 4, the telephone number, is
        // still white, and index 5, the payment method, is the first grey one. The fax form has
        // all ten white.
        const bool usable = !post || i < 5;
        // The frame is one pixel larger on each side, so its edge falls outside the field: 178,
        // 153 with 294 by 21 becomes 177, 152 with 296 by 23.
        DrawFrame(p, boxes[i].adjusted(-1, -1, 1, 1), usable ? 0xFFFFFF : 0xB0B0B0, 0x203020);
    }
    if (post)
        GlyphText::Draw(p, QStringLiteral("（郵便でのお支払いは現金書留です）"), 12,
                        QPointF(178, 336), QColor(0xFFF0C0));
}

void entryPage(Scene& s, bool post)
{
    // Both forms have the same layout and colours. The flag picks file, screen, heading and the
    // index of the print button, and is passed on to entryCaptions for the boxes.
    s.file = post ? QStringLiteral("han_j06.bmp") : QStringLiteral("han_j05.bmp");
    s.screen = post ? QStringLiteral("HANBAI6P") : QStringLiteral("HANBAI6F");
    s.top = 0x202838;
    s.bottom = 0x4A6A8A;
    s.decorate = [post](QPainter& p) {
        DrawCaption(p,
                    post ? QStringLiteral("郵便でのご注文　お客様のご記入")
                         : QStringLiteral("ＦＡＸでのご注文　お客様のご記入"),
                    QRect(20, 36, 600, 44), 28, 0xFFF080);
        DrawCaption(p, QStringLiteral("ご記入のあと「印刷する」をクリックしてください"),
                    QRect(20, 90, 600, 40), 16);
        entryCaptions(p, post);
    };
    // The print button has index 0 on the post form and 1 on the fax form.
    s.buttons = {{post ? QStringLiteral("Image6(0)") : QStringLiteral("Image6(1)"),
                  {235, 350, 145, 34},
                  QStringLiteral("印刷する"),
                  0xC04040}};
    s.buttons << orderBar();
}

void orderList(Scene& s)
{
    // File numbers do not follow screen numbers: HANBAI5 uses han_j07, while the three HANBAI6
    // screens use han_j04 to han_j06.
    s.file = QStringLiteral("han_j07.bmp");
    s.screen = QStringLiteral("HANBAI5");
    s.top = 0x202838;
    s.bottom = 0x4A6A8A;
    s.decorate = [](QPainter& p) {
        DrawFrame(p, QRect(216, 17, 376, 210), 0xFFFFFF, 0x203050);
        DrawFrame(p, QRect(165, 234, 449, 163), 0xE0E0E0, 0x203050);
        DrawCaption(p, QStringLiteral("ご注文\nリスト"), QRect(10, 40, 196, 90), 30, 0xFFF080);
        DrawCaption(p, QStringLiteral("ほしいソフトを\nクリックしてね\n（６本まで）"),
                    QRect(10, 130, 196, 90), 16);
    };
    s.buttons = {
        {QStringLiteral("Image2"), {40, 253, 112, 28}, QStringLiteral("つぎへ ▶"), 0xC06818}};
    s.buttons << orderBar();
}

} // namespace

void BuildOrderScenes(Scenes& s)
{
    guidePage(s.hanbai, "han_01.bmp", "HANBAI", 1,
              QStringLiteral("このカタログのソフトは\n通信販売でお求めいただけます。\n"
                             "注文のしかたをご案内します。"));
    // The first two pages get a next arrow and no previous arrow, page 3 gets both, and page 4
    // just the previous one.
    s.hanbai.buttons = {nextArrow(454 + 2.0 / 3, 312, 124, 43)};
    s.hanbai.buttons << orderBar();

    guidePage(
        s.hanbai2, "han_j01.bmp", "HANBAI2", 2,
        QStringLiteral(
            "２本以上のご注文で１０％引き。\n１万円未満のご注文は\n送料５００円をいただきます。"));
    s.hanbai2.buttons = {nextArrow(538, 358, 97, 43)};
    s.hanbai2.buttons << orderBar();

    guidePage(s.hanbai3, "han_j02.bmp", "HANBAI3", 3,
              QStringLiteral("ご注文の方法を\nえらんでください。"));
    // The control indexes do not follow the order on the screen: from top to bottom the choices
    // are 1 for telephone, 2 for fax and 0 for post. Swapping labels without the names would tie a
    // choice to the wrong control.
    s.hanbai3.buttons = {
        previousArrow(QStringLiteral("Image6")),
        nextArrow(538, 358, 97, 43),
        {QStringLiteral("Image7(1)"), {400, 250, 121, 31}, QStringLiteral("電話で注文"), 0x3060B0},
        {QStringLiteral("Image7(2)"),
         {400, 288, 121, 31},
         QStringLiteral("ＦＡＸで注文"),
         0x3A8A3A},
        {QStringLiteral("Image7(0)"),
         {400, 326 + 1.0 / 3, 121, 31},
         QStringLiteral("郵便で注文"),
         0xC04040},
    };
    s.hanbai3.buttons << orderBar();

    guidePage(s.hanbai4, "han_j03.bmp", "HANBAI4", 4,
              QStringLiteral(
                  "お届けは ご注文から\n１週間ほどです。\nお支払い方法もおえらびいただけます。"));
    s.hanbai4.buttons = {previousArrow(QStringLiteral("Image5"))};
    s.hanbai4.buttons << orderBar();

    // This page has no form, so it is filled in directly and its buttons are the bar alone.
    s.hanbai6t.file = QStringLiteral("han_j04.bmp");
    s.hanbai6t.screen = QStringLiteral("HANBAI6T");
    s.hanbai6t.top = 0x202838;
    s.hanbai6t.bottom = 0x4A6A8A;
    s.hanbai6t.decorate = [](QPainter& p) {
        DrawCaption(p, QStringLiteral("お電話でのご注文"), QRect(20, 40, 600, 50), 34, 0xFFF080);
        DrawCaption(
            p,
            QStringLiteral("オンブリクス ダイレクトサービス\nＴＥＬ ０００－０００－００００\n"
                           "受付時間　平日１０時～１７時\n\nご注文のソフト名をお知らせください。"),
            QRect(20, 110, 600, 240), 22);
    };
    s.hanbai6t.buttons = orderBar();

    entryPage(s.hanbai6f, false);
    entryPage(s.hanbai6p, true);
    orderList(s.hanbai5);
}

} // namespace ombrix::disc
