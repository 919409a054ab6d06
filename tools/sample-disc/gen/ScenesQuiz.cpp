/*
 * Describes the pictures of the quiz: a start page, five questions, and a result page and an
 * explanation page for each score from 0 to 5. Texts come from tables indexed by question or
 * score, and recommended titles come from QuizResult. The row count table is used for drawing the
 * result and is also given out through QuizStripRows, so both follow the same numbers. The scores
 * run upwards while the file numbers run downwards.
 */
#include "gen/GlyphText.h"
#include "gen/Scenes.h"
#include "gen/Titles.h"

#include <QPainter>

namespace ombrix::disc {

namespace {

QList<ButtonArt> quizBar()
{
    return {Bar::Back(), Bar::Menu(), Bar::End()};
}

// Holds plain pointers to string literals, so a copy is cheap and stays valid for the whole run.
struct Question {
    const char* text;
    const char* left;
    const char* right;
};

// The texts are UTF-8 and are decoded where they are drawn. The file names, the captions and the
// loop in BuildQuizScenes all count on five questions.
const Question questions[5] = {
    {"コンピュータで遊ぶのは好き？", "だいすき！", "ときどき"},
    {"ひとりで じっくり考えるのが好き？", "じっくり派", "みんなでワイワイ"},
    {"音楽や映像を楽しみたい？", "楽しみたい", "あまり"},
    {"新しいことを覚えるのは好き？", "好き！", "にがて"},
    {"休みの日は外に出かけたい？", "出かけたい", "家でのんびり"},
};

// Result kinds by score 0..5.
const char* const resultKinds[6] = {"マイペース型", "のんびり型",   "じっくり型",
                                    "バランス型",   "アクティブ型", "チャレンジャー型"};
// Strip rows by score 0..5.
const int stripRows[6] = {3, 2, 2, 3, 3, 2};

void buildQuiz0(Scene& s)
{
    s.file = QStringLiteral("quiz_bs.bmp");
    s.screen = QStringLiteral("Quiz0");
    s.top = 0x300838;
    s.bottom = 0xA04098;
    s.decorate = [](QPainter& p) {
        DrawCaption(p, QStringLiteral("ソフト診断クイズ"), QRect(20, 90, 600, 80), 48, 0xFFF080);
        DrawCaption(
            p, QStringLiteral("５つの質問に こたえてね\nあなたにぴったりのソフトが見つかります"),
            QRect(20, 200, 600, 100), 22);
    };
    s.buttons = quizBar();
}

void buildQuiz1(Scene& s, int q)
{
    s.file = QStringLiteral("quiz_q%1.bmp").arg(q + 1);
    s.screen = QStringLiteral("Quiz1");
    s.top = 0x300838;
    s.bottom = 0x8040A0;
    // Copied so that the drawing function can keep it by value, together with q.
    const Question question = questions[q];
    s.decorate = [q, question](QPainter& p) {
        DrawCaption(p, QStringLiteral("しつもん %1 ／ ５").arg(q + 1), QRect(20, 40, 600, 40), 26,
                    0xFFF080);
        DrawCaption(p, QString::fromUtf8(question.text), QRect(20, 110, 600, 90), 30);
        DrawCaption(p, QStringLiteral("Ａ：%1").arg(QString::fromUtf8(question.left)),
                    QRect(190, 316, 264, 36), 20);
        DrawCaption(p, QStringLiteral("Ｂ：%1").arg(QString::fromUtf8(question.right)),
                    QRect(190, 356, 264, 36), 20);
    };
    // The two answer buttons carry just the letters; the answers themselves are drawn as captions
    // between them, from x = 190 to 454.
    s.buttons = {
        {QStringLiteral("Image2(0)"), {30, 306, 148, 103}, QStringLiteral("Ａ"), 0xC04040},
        {QStringLiteral("Image2(1)"), {463, 306, 148, 103}, QStringLiteral("Ｂ"), 0x3060B0},
    };
    s.buttons << quizBar();
}

void buildQuiz2(Scene& s, int score)
{
    // The number is 6 minus the score: score 2 gives quiz_k4.bmp, and the best score, 5, gives
    // quiz_k1.bmp.
    s.file = QStringLiteral("quiz_k%1.bmp").arg(6 - score);
    s.screen = QStringLiteral("Quiz2");
    s.top = 0x102040;
    s.bottom = 0x6040A0;
    const QString kind = QString::fromUtf8(resultKinds[score]);
    s.decorate = [score, kind](QPainter& p) {
        DrawCaption(p, QStringLiteral("診断結果　%1点").arg(score), QRect(20, 36, 600, 40), 24);
        DrawCaption(p, QStringLiteral("あなたは「%1」").arg(kind), QRect(20, 90, 600, 80), 40,
                    0xFFF080);
        DrawFrame(p, QRect(336, 282, 280, 130), 0xF0F0F0, 0x302060);
        GlyphText::Draw(p, QStringLiteral("おすすめのソフト"), 14, QPointF(342, 286),
                        QColor(0x302060));
    };
    const QList<const Title*> titles = QuizResult(score);
    s.buttons = {
        {QStringLiteral("Image2"), {30, 306, 148, 103}, QStringLiteral("解説を\nみる"), 0x3A8A3A}};
    // The rows lie inside the frame drawn above, 6 from its left and right edges. The middle row
    // is taller and overlaps both neighbours: it starts at 339, before the first ends at 340, and
    // ends at 379, after the third starts at 375.
    const DesignRect lines[3] = {{342, 306, 268, 34}, {342, 339, 268, 40}, {342, 375, 268, 34}};
    // The table sets the number of rows, not the number of titles found. Score 1 gives two rows
    // even if there are more titles, and a row without a title gets an empty label.
    for (int i = 0; i < stripRows[score]; ++i) {
        s.buttons << ButtonArt{QStringLiteral("Image6(%1)").arg(i), lines[i],
                               i < titles.size() ? titles[i]->name : QString(), 0xF0F0F0,
                               Shape::Line};
    }
    s.buttons << quizBar();
}

void buildQuiz3(Scene& s, int score)
{
    s.file = QStringLiteral("quiz_a%1.bmp").arg(6 - score);
    s.screen = QStringLiteral("Quiz3");
    s.top = 0x103020;
    s.bottom = 0x40A060;
    const QString kind = QString::fromUtf8(resultKinds[score]);
    s.decorate = [kind](QPainter& p) {
        DrawCaption(p, QStringLiteral("「%1」のあなたへ").arg(kind), QRect(20, 40, 600, 50), 30,
                    0xFFF080);
        const QString text =
            QStringLiteral("あなたの答えから、\n好きなことや楽しみ方が見えてきました。\n"
                           "おすすめのソフトで、\nもっと楽しい時間をすごしてください。");
        DrawCaption(p, text, QRect(20, 110, 420, 260), 20);
    };
    // This button has the same name, Image2, as the one on the result page that leads here, but
    // another place and size.
    s.buttons = {{QStringLiteral("Image2"),
                  {450, 255, 148, 160},
                  QStringLiteral("結果に\nもどる"),
                  0x3060B0}};
    s.buttons << quizBar();
}

} // namespace

// The score indexes the table directly and must be from 0 to 5.
int QuizStripRows(int score)
{
    return stripRows[score];
}

void BuildQuizScenes(Scenes& s)
{
    buildQuiz0(s.quiz0);
    for (int q = 0; q < 5; ++q)
        buildQuiz1(s.quiz1[size_t(q)], q);
    // Result and explanation of one score are built together and stored at that score, so the
    // array index is the score and not the file number.
    for (int score = 0; score < 6; ++score) {
        buildQuiz2(s.quiz2[size_t(score)], score);
        buildQuiz3(s.quiz3[size_t(score)], score);
    }
}

} // namespace ombrix::disc
