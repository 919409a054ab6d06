/*
 * Builds a small disc in a TestDisc and reads back what the screens made of it. BrowseTitles()
 * describes the titles, IndexLine() turns each into a fixed-width index record, and TitleLine()
 * makes the matching database records. WriteBrowseDisc() writes both files together with the
 * pictures and sounds, so it has to run before a screen loads them. After that, PictureOf() and
 * PrintsOf() look up a window's controls by name and return the state to compare. The order of the
 * titles matters, because it fixes their positions in a selection.
 */
#pragma once
// A test disc for the genre and detail screens: the screen pictures, a genre index whose
// genres have 45, 5, 12, 1, 0 and 0 titles, and a title database. Titles of genre 3 carry
// the odd data: demonstration kinds of every sort, missing, blank, unreadable and escaping
// large pictures, a title number outside the database, a long name.

#include "platform/FormFont.h"
#include "support/Harness.h"
#include "app/automation/SyntheticInput.h"

#include "app/Screen.h"
#include "catalog/Cp932.h"
#include "catalog/RecordLayout.h"

#include <QFont>
#include <vector>

namespace ombrix::test {
using namespace ombrix::input;

struct TitleSpec {
    // Kept as text, not a number, so that padded, unpadded and non-numeric values can all be
    // written.
    QString titleNo; // as the field holds it
    int genre;
    QString demoKind;
    QString large;
    QString name;
    // Empty by default, so titles without a demonstration can leave it out.
    QString demoName = {};
};

// Writes text into a record that already has its full length. The width counts CP932 bytes, and
// longer text is cut to it. Replacing as many bytes as are written keeps every later field in
// place, and shorter text leaves the blanks behind it.
inline void PutField(QByteArray& rec, layout::Field f, const QString& text)
{
    const QByteArray b = EncodeCp932(text).left(f.width);
    rec.replace(f.offset, b.size(), b);
}

inline QByteArray IndexLine(const TitleSpec& t)
{
    // Starting from blanks means that a field which is not set, or set to empty text, reads as
    // blank.
    QByteArray rec(layout::index::RecordLength, ' ');
    rec[155] = '\r';
    rec[156] = '\n';
    PutField(rec, layout::index::TitleNo, t.titleNo);
    // The genre is stored as three digits, so 3 is written as 003.
    PutField(rec, layout::index::GenreCode,
             QStringLiteral("%1").arg(t.genre, 3, 10, QLatin1Char('0')));
    PutField(rec, layout::index::DemoKind, t.demoKind);
    PutField(rec, layout::index::LargePicture, t.large);
    PutField(rec, layout::index::DemoName, t.demoName);
    PutField(rec, layout::index::TitleName, t.name);
    return rec;
}

// Record n of the title database: a description naming the title, a price.
inline QByteArray TitleLine(int n)
{
    QByteArray rec(layout::title::RecordLength, ' ');
    rec[layout::title::LineEnd.offset] = '\r';
    rec[layout::title::LineEnd.offset + 1] = '\n';
    // The price is right-aligned in 11 characters: record 5 gives 5000 with seven blanks before
    // it.
    PutField(rec, layout::title::Price, QStringLiteral("%1").arg(1000 * n, 11));
    PutField(rec, layout::title::TextBlock(2), QStringLiteral("説明 %1").arg(n));
    PutField(rec, layout::title::TextBlock(6), QStringLiteral("CPU %1").arg(n));
    return rec;
}

// The number in the name lets a test tell from the displayed text which title was drawn.
inline QString ListName(int n)
{
    return QStringLiteral("タイトル %1 の名前").arg(n);
}

// 25 double-byte characters: the whole 50-byte field.
inline QString LongName()
{
    return QStringLiteral("ワンダーランド・サウンドスタジオ・スペシャル版");
}

inline std::vector<TitleSpec> BrowseTitles()
{
    std::vector<TitleSpec> t;
    const QString L01 = QStringLiteral("L01");
    // Genre 1 has its title numbers padded with zeros, such as 001, while the titles after it use
    // plain digits. Both forms appear in the same index.
    for (int n = 1; n <= 45; ++n)
        t.push_back(
            {QString::number(n).rightJustified(3, QLatin1Char('0')), 1, {}, L01, ListName(n)});
    for (int n = 46; n <= 50; ++n)
        t.push_back({QString::number(n), 2, {}, L01, ListName(n)});
    // Genre 3, twelve titles, selection positions 0..11.
    t.push_back({QStringLiteral("51"), 3, QStringLiteral("A"), L01, QStringLiteral("ロボ"),
                 QStringLiteral("robo")});
    // The blanks around L02 are part of the field. The picture is written as L02.bmp, so it is
    // found only by the trimmed name.
    t.push_back({QStringLiteral("52"), 3, QStringLiteral("I"), QStringLiteral("  L02  "),
                 ListName(52), QStringLiteral("kanji")});
    t.push_back({QStringLiteral("53"), 3, QStringLiteral("V"), L01, ListName(53),
                 QStringLiteral("sora.avi")});
    t.push_back({QStringLiteral("54"), 3, QStringLiteral("a"), L01, ListName(54),
                 QStringLiteral("dragon")});
    t.push_back({QStringLiteral("55"), 3, QString(), L01, ListName(55)});
    t.push_back({QStringLiteral("56"), 3, QStringLiteral("X"), L01, ListName(56)});
    t.push_back({QStringLiteral("57"), 3, QString(), L01, LongName()});
    // No LMISSING.bmp is written. The next two titles have an empty picture name and the name of a
    // file whose content is not a picture.
    t.push_back({QStringLiteral("58"), 3, QString(), QStringLiteral("LMISSING"), ListName(58)});
    t.push_back({QStringLiteral("59"), 3, QString(), QString(), ListName(59)});
    t.push_back({QStringLiteral("60"), 3, QString(), QStringLiteral("BAD"), ListName(60)});
    // The database ends at record 63, so 999 has no record. The picture name, with single
    // backslashes in the field, climbs out of the picture folder.
    t.push_back(
        {QStringLiteral("999"), 3, QString(), QStringLiteral("..\\..\\..\\etc\\x"), ListName(61)});
    t.push_back({QStringLiteral("x!"), 3, QString(), L01, ListName(62)});
    t.push_back({QStringLiteral("63"), 4, QString(), L01, ListName(63)});
    return t;
}

// Writes everything the genre and detail screens load. Record order in the index follows
// BrowseTitles(), so inserting a title shifts the selection positions after it.
inline void WriteBrowseDisc(TestDisc& disc)
{
    // The font the screens name stands for the Japanese Gothic face installed here.
    EnsureFormFont();
    disc.menuSet();
    const QString menu = QStringLiteral("parts/menu/");
    disc.picture(menu + QStringLiteral("suba_b.bmp"), 640, 480, Qt::darkCyan);
    disc.picture(menu + QStringLiteral("list_b.bmp"), 640, 480, Qt::darkMagenta);
    disc.picture(menu + QStringLiteral("view_b.bmp"), 640, 480, Qt::darkYellow);
    disc.picture(menu + QStringLiteral("moji_b.bmp"), 559, 46, Qt::lightGray);
    for (int n = 1; n <= 7; ++n)
        disc.picture(menu + QStringLiteral("%1.bmp").arg(n, 3, 10, QLatin1Char('0')), 559, 46,
                     Qt::gray);
    disc.strip(menu + QStringLiteral("suba_p1.bmp"), 2, 3);
    disc.strip(menu + QStringLiteral("view_p1.bmp"), 2, 2);
    disc.picture(QStringLiteral("parts/large/L01.bmp"), 320, 240, Qt::blue);
    disc.picture(QStringLiteral("parts/large/L02.bmp"), 320, 240, Qt::green);
    // The file exists but cannot be decoded, which is a different case from the absent LMISSING
    // picture.
    disc.write(QStringLiteral("parts/large/BAD.bmp"), QByteArray("not a picture at all"));
    for (const char* w : {"file02", "file04", "bgm3", "bgm4b"})
        disc.wave(QStringLiteral("parts/WAV/%1.wav").arg(QLatin1String(w)), 2000);

    QByteArray index;
    for (const TitleSpec& t : BrowseTitles())
        index += IndexLine(t);
    disc.write(QStringLiteral("db/index_j.txt"), index);
    QByteArray db;
    // Records must be written in number order with no gaps, because a title's number gives its
    // place in the file. Numbers 61 and 62 have records too, although the index entries in those
    // places carry 999 and x! instead.
    for (int n = 1; n <= 63; ++n)
        db += TitleLine(n);
    disc.write(QStringLiteral("db/dbdata.txt"), db);
}

// The pictures a control shows, the texts it printed.
inline QString PictureOf(Window* w, const QString& name, int index = -1)
{
    Control* c = w->control(name, index);
    // A missing control gives this marker and a control without a picture gives an empty string,
    // so a test can tell the two apart.
    if (!c)
        return QStringLiteral("<no control>");
    if (c->as<ImageButton>())
        return c->as<ImageButton>()->hasPicture() ? c->as<ImageButton>()->pictureName() : QString();
    // Whatever is not an ImageButton is taken to be a PictureBox, so the name must belong to one
    // of these two kinds.
    return c->as<PictureBox>()->picture().isNull() ? QString() : c->as<PictureBox>()->pictureName();
}

// The control must exist and be a PictureBox, as neither is checked here. The result is a
// reference, not a copy, so a caller that needs the items after the window is gone must copy them.
inline const std::vector<PictureBox::PrintItem>& PrintsOf(Window* w, const QString& name)
{
    return w->control(name)->as<PictureBox>()->prints();
}

} // namespace ombrix::test
