/*
 * Describes the pictures of the browsing screens: menu, genre, title list, keyword, demo, detail
 * and user type. A build function fills one Scene with its file name, screen name, two background
 * colours, a decorate function for the fixed art and a list of buttons. Nothing is painted here;
 * decorate is stored and gets its painter when it is called. Names of genres, keywords and user
 * types come from the title data, whose entries are used from index 1, while control indexes start
 * at 0.
 */
#include "gen/GlyphText.h"
#include "gen/Scenes.h"
#include "gen/Titles.h"

#include <QPainter>

namespace ombrix::disc {

namespace {

// Colours are plain RGB without an alpha part; QColor treats such a value as opaque.
const QRgb palette6[6] = {0xC04040, 0x3A8A3A, 0x3060B0, 0xA06A10, 0x8050B0, 0x1F7F7F};

QList<ButtonArt> fullBar()
{
    return {Bar::Order(), Bar::Back(), Bar::Menu(), Bar::End()};
}

QList<ButtonArt> shortBar()
{
    return {Bar::Back(), Bar::Menu(), Bar::End()};
}

// The frame where a header picture (Picture1) is shown.
void headerFrame(QPainter& p, const QRect& r)
{
    DrawFrame(p, r, 0x202020, 0xE0E0E0);
}

QString image(const char* base, int i)
{
    // Builds the name of one member of a control array: base Image5 and index 4 give Image5(4).
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i);
}

void buildMenu(Scene& s)
{
    s.file = QStringLiteral("menu_b1.bmp");
    s.screen = QStringLiteral("Menu");
    s.top = 0x0E2350;
    s.bottom = 0x3A78C0;
    s.decorate = [](QPainter& p) {
        DrawCaption(p, QStringLiteral("CD-ROM Ombrix"), QRect(14, 30, 280, 44), 30, 0xFFF080);
        DrawCaption(p, QStringLiteral("ソフトウェアカタログ"), QRect(14, 70, 280, 26), 18);
        DrawCaption(p, QStringLiteral("メイン\nメニュー"), QRect(26, 112, 128, 88), 20, 0xC0E0FF);
    };
    // Positions and sizes may be fractions, such as 302.4, and are passed on unrounded. This
    // screen takes Order and End singly, since neither bar function gives that pair without Back
    // and Menu.
    s.buttons = {
        {image("Image3", 0), {302.4, 92, 319.2, 104}, QStringLiteral("ジャンルでさがす"), 0xC04040},
        {image("Image3", 1), {302, 196, 319, 106}, QStringLiteral("キーワードでさがす"), 0x3A8A3A},
        {image("Image3", 2), {302, 300, 319, 103}, QStringLiteral("クイズでさがす"), 0x8050B0},
        {image("Image4", 0), {167, 112, 116, 84.8}, QStringLiteral("デモ\nカタログ"), 0xB07010},
        {image("Image4", 1), {32, 216, 113, 88}, QStringLiteral("ビデオ１\n製品紹介"), 0x207080},
        {image("Image4", 2), {167, 216, 118, 88}, QStringLiteral("ビデオ２\n製品紹介"), 0x207080},
        {image("Image4", 3), {32, 320, 112, 88}, QStringLiteral("ゲーム"), 0x806020},
        {image("Image4", 4), {167, 320, 118, 86}, QStringLiteral("ユーザー\n別"), 0x904070},
        Bar::Order(),
        Bar::End(),
    };
}

void buildJunle1(Scene& s)
{
    s.file = QStringLiteral("suba_b.bmp");
    s.screen = QStringLiteral("Junle1");
    s.top = 0x3A1A10;
    s.bottom = 0xB06030;
    s.decorate = [](QPainter& p) {
        headerFrame(p, QRect(40, 24, 559, 46));
        DrawCaption(p, QStringLiteral("ジャンルをえらんでね"), QRect(80, 78, 490, 44), 22);
    };
    const double xs[3] = {80, 248, 416};
    const double ys[2] = {128, 256};
    // Six genres fill two rows of three. For i = 4 the column is 4 % 3 = 1 and the row 4 / 3 = 1,
    // so genre 5 sits at 248, 256 under the name Image5(4).
    for (int i = 0; i < 6; ++i)
        s.buttons << ButtonArt{
            image("Image5", i), {xs[i % 3], ys[i / 3], 154, 103}, GenreNames()[i + 1], palette6[i]};
    s.buttons << fullBar();
}

void buildList1(Scene& s)
{
    s.file = QStringLiteral("list_b.bmp");
    s.screen = QStringLiteral("list1");
    s.top = 0x103828;
    s.bottom = 0x40A070;
    s.decorate = [](QPainter& p) {
        headerFrame(p, QRect(40, 24, 559, 46));
        // The list frame ends at x = 499 and the narrow frame beside it starts at 494, so the
        // narrow one has to be drawn second to stay whole.
        DrawFrame(p, QRect(129, 98, 370, 301), 0xFFFFFF, 0x204030);
        DrawFrame(p, QRect(494, 97, 18, 304), 0xC0C0C0, 0x204030);
        DrawCaption(p, QStringLiteral("タイトル\nいちらん"), QRect(8, 160, 112, 80), 18);
        DrawCaption(p, QStringLiteral("見たいタイトルを\nクリック"), QRect(520, 160, 118, 80), 13);
    };
    // The bar gives this scene its only buttons; the list and the strip beside it are just drawn
    // frames.
    s.buttons << fullBar();
}

void buildKey1(Scene& s)
{
    s.file = QStringLiteral("subb_b.bmp");
    s.screen = QStringLiteral("Key1");
    s.top = 0x102040;
    s.bottom = 0x3070A0;
    s.decorate = [](QPainter& p) {
        headerFrame(p, QRect(40, 24, 559, 46));
        DrawCaption(p, QStringLiteral("キーワードをえらんでね"), QRect(40, 72, 559, 22), 16);
        DrawCaption(p, QStringLiteral("キーワード\n１２こ"), QRect(8, 384, 280, 34), 13);
    };
    const double xs[4] = {32, 176, 320, 464};
    for (int k = 0; k < 12; ++k) {
        // Twelve keywords fill three rows of four. For k = 6 the column is 6 % 4 = 2 and the row
        // is the second, which gives x 320, y 192 and a size of 145 by 94; the first row is 97
        // high.
        DesignRect r{xs[k % 4], k < 4 ? 96.0 : k < 8 ? 192.0 : 288.0, 145, k < 4 ? 97.0 : 94.0};
        // Four buttons differ from the grid by a fraction of a pixel or a pixel. These exact
        // rectangles replace the computed ones, so a change to the grid values does not move them.
        if (k == 0)
            r = {32, 96, 144, 97.6};
        if (k == 1)
            r = {176, 96, 144.8, 96.8};
        if (k == 4)
            r = {32, 192, 144, 94.4};
        if (k == 8)
            r = {32, 288, 144.8, 94.4};
        // Six colours serve twelve buttons, so keyword 7 (k = 6) has the colour of keyword 1.
        s.buttons << ButtonArt{image("Image5", k), r, KeywordNames()[k + 1], palette6[k % 6]};
    }
    s.buttons << fullBar();
}

void buildDemo(Scene& s)
{
    s.file = QStringLiteral("demo_b.bmp");
    s.screen = QStringLiteral("list2 / DEMO");
    s.top = 0x301040;
    s.bottom = 0x8040A0;
    s.decorate = [](QPainter& p) {
        headerFrame(p, QRect(41, 24, 560, 49));
        DrawFrame(p, QRect(92, 103, 455, 282), 0x403050, 0xE0E0E0);
        DrawCaption(p, QStringLiteral("絵をクリックすると くわしく見られます"),
                    QRect(92, 390, 455, 24), 14);
    };
    // The arrows of both screens differ by a pixel or two; the art sits where they overlap.
    s.buttons = {
        {QStringLiteral("Image6"), {38, 230, 53, 53}, QStringLiteral("◀"), 0xC07020},
        {QStringLiteral("Image7"), {562, 230, 52, 44}, QStringLiteral("▶"), 0xC07020},
    };
    // Append the bar after the assignment above; the other way round, the assignment would throw
    // it away.
    s.buttons << fullBar();
}

void buildView1(Scene& s)
{
    s.file = QStringLiteral("view_b.bmp");
    s.screen = QStringLiteral("View1");
    s.top = 0x202838;
    s.bottom = 0x506880;
    s.decorate = [](QPainter& p) {
        headerFrame(p, QRect(40, 24, 559, 46));
        // These four frames are, from the first, the 320 by 240 picture area, a small box below it
        // and the large text box on the right, with the header frame drawn before them.
        DrawFrame(p, QRect(40, 104, 320, 240), 0x000000, 0xD0D0D0);
        DrawFrame(p, QRect(156, 360, 88, 22), 0xFFFFFF, 0x303030);
        DrawFrame(p, QRect(384, 96, 226, 305), 0xFFFFFF, 0xD0D0D0);
        DrawCaption(p, QStringLiteral("くわしい説明"), QRect(384, 74, 226, 20), 14);
        DrawCaption(p, QStringLiteral("まえ・つぎのタイトル"), QRect(96, 386, 216, 20), 12,
                    0xD0D0D0);
    };
    // Kept in a variable because two more of its fields are set by name. They must be set before
    // the list below is built, since the list takes a copy.
    ButtonArt demo{
        QStringLiteral("Image7"), {39, 424, 82, 49}, QStringLiteral("デモを\nみる"), 0xB07010};
    demo.backgroundShowsIdle = false;
    demo.absentLabel = QStringLiteral("デモなし");
    s.buttons = {
        {QStringLiteral("Image5"), {39, 350, 52, 43}, QStringLiteral("◀"), 0x3070C0},
        {QStringLiteral("Image6"), {317, 350, 43, 43}, QStringLiteral("▶"), 0x3070C0},
        demo,
    };
    s.buttons << fullBar();
}

void buildUser(Scene& s)
{
    s.file = QStringLiteral("voice_mn.bmp");
    s.screen = QStringLiteral("User");
    s.top = 0x402010;
    s.bottom = 0xC08040;
    s.decorate = [](QPainter& p) {
        DrawCaption(p, QStringLiteral("どんな人に\nおすすめ？"), QRect(40, 60, 360, 120), 34,
                    0xFFF0C0);
        DrawCaption(p, QStringLiteral("あなたにあうソフトをさがします"), QRect(40, 184, 360, 30),
                    16);
    };
    // The order is that of the user types, not of the screen: the first type is at the top right
    // and the other three run from left to right below.
    const DesignRect rects[4] = {
        {425, 79, 148, 148}, {72, 236, 148, 148}, {248, 236, 148, 148}, {425, 236, 148, 148}};
    // Colours start at the second palette entry, so the four types use entries 1 to 4.
    for (int k = 0; k < 4; ++k)
        s.buttons << ButtonArt{image("Image2", k), rects[k], UserTypeNames()[k + 1],
                               palette6[k + 1]};
    s.buttons << shortBar();
}

void buildUser1(Scene& s, int kind)
{
    s.file = QStringLiteral("voice%1.bmp").arg(kind + 1);
    s.screen = QStringLiteral("User1");
    s.top = 0x402010;
    // Each kind lightens the lower colour by 0x10 per channel. For kind 3 this gives 0xF0B070; a
    // kind above 3 would push red past 0xFF and out of its channel.
    s.bottom = QRgb(0xC08040 + 0x101010 * kind);
    // The name can hold a line break for its button, which would split the sentence it is put into
    // here. The copy is needed because replace changes the string in place.
    const QString who = QString(UserTypeNames()[kind + 1]).replace(QLatin1Char('\n'), QString());
    // The name is captured by value, because the stored function can be called after this one has
    // returned.
    s.decorate = [who](QPainter& p) {
        DrawCaption(p, QStringLiteral("「%1」に\nおすすめのソフト").arg(who),
                    QRect(30, 60, 580, 110), 30, 0xFFF0C0);
        DrawFrame(p, QRect(325, 300, 230, 102), 0xE8E8E8, 0x603010);
        GlyphText::Draw(p, QStringLiteral("おすすめタイトル"), 14, QPointF(333, 306),
                        QColor(0x603010));
    };
    const QList<const Title*> titles = UserTypeTitles(kind + 1);
    // The rows are not evenly spaced and, at a height of 24, overlap by a few pixels: the first
    // ends at 352 and the second starts at 349.
    const double ys[3] = {328, 349, 372};
    for (int i = 0; i < 3; ++i) {
        // With fewer than three titles the remaining rows are still added, with an empty label, so
        // the number of buttons does not depend on the data. Titles after the third are not shown.
        ButtonArt line{image("Image2", i),
                       {333, ys[i], 214, 24},
                       i < titles.size() ? titles[i]->name : QString(),
                       0xE8E8E8,
                       Shape::Line};
        s.buttons << line;
    }
    s.buttons << shortBar();
}

} // namespace

void BuildBrowseScenes(Scenes& s)
{
    buildMenu(s.menu);
    buildJunle1(s.junle1);
    buildList1(s.list1);
    buildKey1(s.key1);
    buildDemo(s.demo);
    buildView1(s.view1);
    buildUser(s.user);
    // The index selects both the scene and the user type: user1[2] gets voice3.bmp and the titles
    // of type 3.
    for (int k = 0; k < 4; ++k)
        buildUser1(s.user1[size_t(k)], k);
}

} // namespace ombrix::disc
