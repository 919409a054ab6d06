/*
 * Describes the pictures around videos, demonstrations and the closing screen. The build functions
 * fill in a Scene, and its decorate function holds copies of whatever it needs, so it can run
 * after they return. Scenes without the button bar set bar to false and, apart from the return
 * button of the video picture, have no buttons. The functions share no data and can be called in
 * any order.
 */
#include "gen/GlyphText.h"
#include "gen/Scenes.h"

#include <QPainter>

namespace ombrix::disc {

namespace {

void buildJo(Scene& s, int entry)
{
    // The three tables run in parallel and are indexed by entry, 0 to 2. A new entry needs a line
    // in each of them and room in Scenes::jo.
    static const char* const files[3] = {"ZEN_int.bmp", "ZEN_FUR.bmp", "ZEN_itu.bmp"};
    static const char* const titles[3] = {"製品紹介ビデオ１", "製品紹介ビデオ２",
                                          "ゲーム「ロボロボ大行進」"};
    static const char* const texts[3] = {
        "新作ソフトのみどころを\nビデオでご紹介します。",
        "人気ソフトの遊び方を\nビデオでご紹介します。",
        "ロボットをうまくみちびいて\nゴールをめざそう！",
    };
    s.file = QString::fromLatin1(files[entry]);
    // The screen name counts from 1, so entry 0 is shown as JO (1).
    s.screen = QStringLiteral("JO (%1)").arg(entry + 1);
    s.top = 0x000000;
    s.bottom = QRgb(entry == 2 ? 0x604010 : 0x103050);
    // The Japanese texts are narrow strings and have to be decoded as UTF-8; fromLatin1, which is
    // enough for the file names, would make several wrong characters out of each.
    const QString title = QString::fromUtf8(titles[entry]);
    const QString text = QString::fromUtf8(texts[entry]);
    s.decorate = [title, text](QPainter& p) {
        DrawCaption(p, title, QRect(20, 70, 600, 60), 36, 0xFFF080);
        DrawCaption(p, text, QRect(20, 160, 600, 110), 24);
        DrawCaption(p, QStringLiteral("スタートをクリック"), QRect(300, 280, 320, 28), 14);
    };
    // The start button lies on a third of a pixel, 454.67, and is written as a sum to keep the
    // full precision of a double.
    s.buttons = {
        {QStringLiteral("Image5"),
         {454 + 2.0 / 3, 312, 124, 43},
         QStringLiteral("スタート"),
         0xC04040},
        Bar::Back(),
        Bar::Menu(),
        Bar::End(),
    };
}

void buildPreDemo(Scene& s)
{
    s.file = QStringLiteral("PRE_DEMO.bmp");
    s.screen = QStringLiteral("Dummy / AVI");
    s.top = 0x000000;
    s.bottom = 0x182028;
    s.bar = false;
    s.decorate = [](QPainter& p) {
        // The second frame is inset by 2 on each side, 360 - 4 = 356 and 248 - 4 = 244, and leaves
        // a thin rim of the first visible. It has to be drawn after it.
        DrawFrame(p, QRect(142, 70, 360, 248), 0x606060, 0xB0B0B0);
        DrawFrame(p, QRect(144, 72, 356, 244), 0xC0C0C0, 0x808080);
        DrawFrame(p, QRect(142, 320, 360, 30), 0x404040, 0x808080);
        DrawCaption(p, QStringLiteral("ビデオ・デモ"), QRect(20, 32, 600, 30), 20);
        DrawCaption(p, QStringLiteral("キーをおすと おわります"), QRect(20, 420, 600, 30), 14);
    };
    // The return button drawn in the picture (the video screen puts a click area over it).
    s.buttons = {
        {QStringLiteral("return"), {258, 357, 124, 46}, QStringLiteral("もどる"), 0x2F7F3F}};
}

// One function serves two pictures that share their heading and layout; the flag picks file,
// screen name, lower colour and message.
void buildDemoIntro(Scene& s, bool interactive)
{
    s.file = interactive ? QStringLiteral("DEMO_i.bmp") : QStringLiteral("DEMO_a.bmp");
    s.screen = interactive ? QStringLiteral("Demosetu (I)") : QStringLiteral("Demosetu (A / V)");
    s.top = 0x000000;
    s.bottom = interactive ? 0x106030 : 0x603010;
    s.bar = false;
    s.decorate = [interactive](QPainter& p) {
        DrawCaption(p, QStringLiteral("デモンストレーション"), QRect(20, 120, 600, 60), 40,
                    0xFFF080);
        DrawCaption(p,
                    interactive ? QStringLiteral("体験版プログラムを起動します\n（操作できます）")
                                : QStringLiteral("デモを再生します\nしばらくお待ちください"),
                    QRect(20, 220, 600, 100), 26);
    };
}

void buildEnding(Scene& s)
{
    s.file = QStringLiteral("end.bmp");
    s.screen = QStringLiteral("ENDing");
    s.top = 0x000000;
    s.bottom = 0x202060;
    s.bar = false;
    s.decorate = [](QPainter& p) {
        DrawCaption(p, QStringLiteral("ご利用ありがとうございました"), QRect(20, 160, 600, 60), 34,
                    0xFFF080);
        DrawCaption(p, QStringLiteral("CD-ROM Ombrix"), QRect(20, 250, 600, 40), 24);
    };
}

} // namespace

void BuildMediaScenes(Scenes& s)
{
    // The entry is also the array index, which keeps jo in the order of the tables above.
    for (int e = 0; e < 3; ++e)
        buildJo(s.jo[size_t(e)], e);
    buildPreDemo(s.preDemo);
    buildDemoIntro(s.demoI, true);
    buildDemoIntro(s.demoA, false);
    buildEnding(s.ending);
}

} // namespace ombrix::disc
