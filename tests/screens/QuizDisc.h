#pragma once
// A test disc for the quiz: its pictures and strips, narrations of known lengths, a quiz
// index and a title database for the detail page. Results by score: 5 has two titles
// (a two-row strip), 0 has three (codes "0", "000" and blank), 3 has one title on a
// three-row strip, 1 has three titles on a two-row strip; 2 and 4 have none.

#include "BrowseDisc.h"
#include "platform/FormFont.h"

namespace ombrix::test {

struct QuizTitle {
    QString titleNo;
    QString quizCode; // as the field holds it
    QString name;
};

inline std::vector<QuizTitle> QuizTitles()
{
    return {
        {QStringLiteral("001"), QStringLiteral("005"), QStringLiteral("五点の一")},
        {QStringLiteral("002"), QStringLiteral("0"), QStringLiteral("零点の一")},
        {QStringLiteral("003"), QStringLiteral("001"), QStringLiteral("一点の一")},
        {QStringLiteral("004"), QStringLiteral("003"), QStringLiteral("三点の一")},
        {QStringLiteral("005"), QStringLiteral("000"), QStringLiteral("零点の二")},
        {QStringLiteral("006"), QStringLiteral("005"), QStringLiteral("五点の二")},
        {QStringLiteral("007"), QStringLiteral("001"), QStringLiteral("一点の二")},
        {QStringLiteral("008"), QString(), QStringLiteral("零点の三")},
        {QStringLiteral("009"), QStringLiteral("001"), QStringLiteral("一点の三")},
    };
}

// BrowseTable slots of a score's titles, in file order.
inline std::vector<int> QuizSlots(int score)
{
    std::vector<int> found;
    const auto titles = QuizTitles();
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i].quizCode.toInt() == score)
            found.push_back(static_cast<int>(i));
    return found;
}

constexpr int OpeningMs = 1200;
constexpr int QuestionMs = 800;

inline void WriteQuizDisc(TestDisc& disc)
{
    EnsureFormFont();
    disc.menuSet();
    const QString menu = QStringLiteral("parts/menu/");
    disc.picture(menu + QStringLiteral("quiz_bs.bmp"), 640, 480, Qt::darkMagenta);
    for (int q = 1; q <= 5; ++q)
        disc.picture(menu + QStringLiteral("quiz_q%1.bmp").arg(q), 640, 480, Qt::darkCyan);
    disc.strip(menu + QStringLiteral("quiz_p2.bmp"), 1, 2, 148, 103);
    disc.picture(menu + QStringLiteral("mekakusi.bmp"), 109, 55, Qt::black);
    const int rows[6] = {3, 2, 2, 3, 3, 2}; // by score
    for (int score = 0; score <= 5; ++score) {
        const int n = 6 - score;
        disc.picture(menu + QStringLiteral("quiz_k%1.bmp").arg(n), 640, 480, Qt::darkBlue);
        disc.picture(menu + QStringLiteral("quiz_a%1.bmp").arg(n), 640, 480, Qt::darkGreen);
        disc.strip(menu + QStringLiteral("quiz_b%1.bmp").arg(n), rows[score], 1, 268, 40);
    }
    disc.picture(menu + QStringLiteral("kyokun.bmp"), 148, 103, Qt::yellow);
    disc.picture(menu + QStringLiteral("view_b.bmp"), 640, 480, Qt::darkYellow);
    disc.picture(menu + QStringLiteral("moji_b.bmp"), 559, 46, Qt::lightGray);
    disc.strip(menu + QStringLiteral("view_p1.bmp"), 2, 2);
    disc.picture(QStringLiteral("parts/large/L01.bmp"), 320, 240, Qt::blue);

    const QString wav = QStringLiteral("parts/WAV/%1.wav");
    disc.wave(wav.arg(QStringLiteral("file05b")), OpeningMs);
    for (const char* w : {"file06a", "file07", "file08", "file09", "file10"})
        disc.wave(wav.arg(QLatin1String(w)), QuestionMs);
    for (int n = 11; n <= 22; ++n)
        disc.wave(wav.arg(QStringLiteral("file%1").arg(n)), 1000);
    disc.wave(wav.arg(QStringLiteral("bgm4b")), 2000);

    QByteArray index;
    for (const QuizTitle& t : QuizTitles()) {
        QByteArray rec = IndexLine({t.titleNo, 1, {}, QStringLiteral("L01"), t.name});
        PutField(rec, layout::index::QuizCode, t.quizCode.leftJustified(3));
        index += rec;
    }
    disc.write(QStringLiteral("db/index_q.txt"), index);
    QByteArray db;
    for (int n = 1; n <= 9; ++n)
        db += TitleLine(n);
    disc.write(QStringLiteral("db/dbdata.txt"), db);
}

} // namespace ombrix::test
