#pragma once
// A test disc for the keyword, thumbnail, demonstration and user-type screens, on top of the
// genre disc (whose pictures, sounds and title database the detail screen needs).
//
// Keyword index (slot: title, keywords): keyword 5 is carried by slots 0..12 (13 titles, three
// pages), keyword 3 by 13..18 (6, one page), keyword 4 by 19..25 (7, two pages), keyword 6 by
// slot 26 in two fields and slot 27 once, keyword 12 by slot 28; keyword 1 by none.
// Thumbnails: slot 20 names a missing file, slot 21 an unreadable one, slot 22 its name with
// blanks around it.
// User-type index: kind 1 (code 1) 3 titles, kind 2 4, kind 3 2, kind 4 5.

#include "BrowseDisc.h"

#include "app/DiscData.h"

#include <gtest/gtest.h>

#include <array>

namespace ombrix::test {

struct ThumbTitle {
    int titleNo;
    std::array<int, 3> keywords; // 0: blank
    int userType;                // 0: blank
    QString small;               // the SmallPicture field as it stands
};

inline QByteArray ThumbLine(const ThumbTitle& t)
{
    QByteArray rec(layout::index::RecordLength, ' ');
    rec[155] = '\r';
    rec[156] = '\n';
    const auto code = [](int v, int width) {
        return v == 0 ? QString() : QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
    };
    PutField(rec, layout::index::TitleNo, code(t.titleNo, 3));
    PutField(rec, layout::index::KeywordCode1, code(t.keywords[0], 3));
    PutField(rec, layout::index::KeywordCode2, code(t.keywords[1], 3));
    PutField(rec, layout::index::KeywordCode3, code(t.keywords[2], 3));
    PutField(rec, layout::index::UserTypeCode, code(t.userType, 2));
    PutField(rec, layout::index::SmallPicture, t.small);
    PutField(rec, layout::index::LargePicture, QStringLiteral("L01"));
    PutField(rec, layout::index::TitleName, ListName(t.titleNo));
    return rec;
}

// The thumbnail file the catalogue should show for title n.
inline QString SmallName(int n)
{
    return QStringLiteral("S%1").arg(n, 2, 10, QLatin1Char('0'));
}

inline std::vector<ThumbTitle> KeywordTitles()
{
    std::vector<ThumbTitle> t;
    for (int n = 1; n <= 13; ++n)
        t.push_back({n, {5, 0, 0}, 0, SmallName(n)});
    for (int n = 14; n <= 19; ++n)
        t.push_back({n, {0, 3, 0}, 0, SmallName(n)});
    for (int n = 20; n <= 26; ++n)
        t.push_back({n, {0, 0, 4}, 0, SmallName(n)});
    t[20].small = QStringLiteral("SGONE");
    t[21].small = QStringLiteral("SBAD");
    t[22].small = QStringLiteral("  ") + SmallName(23) + QStringLiteral("  ");
    t.push_back({27, {6, 2, 6}, 0, SmallName(27)});
    t.push_back({28, {0, 6, 0}, 0, SmallName(28)});
    t.push_back({29, {0, 0, 12}, 0, SmallName(29)});
    return t;
}

inline std::vector<ThumbTitle> UserTitles()
{
    std::vector<ThumbTitle> t;
    const int kinds[] = {1, 2, 1, 4, 2, 3, 4, 1, 2, 4, 3, 2, 4, 4};
    int n = 30;
    for (int k : kinds) {
        t.push_back({n, {0, 0, 0}, k, SmallName(n)});
        ++n;
    }
    return t;
}

inline QByteArray IndexOf(const std::vector<ThumbTitle>& titles)
{
    QByteArray index;
    for (const ThumbTitle& t : titles)
        index += ThumbLine(t);
    return index;
}

inline void WriteThumbnailDisc(TestDisc& disc)
{
    WriteBrowseDisc(disc);
    const QString menu = QStringLiteral("parts/menu/");
    disc.picture(menu + QStringLiteral("subb_b.bmp"), 640, 480, Qt::darkBlue);
    for (int n = 8; n <= 23; ++n)
        disc.picture(menu + QStringLiteral("%1.bmp").arg(n, 3, 10, QLatin1Char('0')), 559, 46,
                     Qt::gray);
    disc.strip(menu + QStringLiteral("subb_p1.bmp"), 3, 4);
    disc.picture(menu + QStringLiteral("demo_b.bmp"), 640, 480, Qt::darkRed);
    disc.strip(menu + QStringLiteral("demo_p1.bmp"), 1, 2);
    disc.picture(menu + QStringLiteral("demo_p2.bmp"), 137, 103, Qt::white);
    disc.picture(menu + QStringLiteral("demo_p3.bmp"), 455, 282, Qt::lightGray);
    disc.picture(menu + QStringLiteral("voice_mn.bmp"), 640, 480, Qt::darkGreen);
    disc.strip(menu + QStringLiteral("voice_p1.bmp"), 1, 4);
    for (int k = 1; k <= 4; ++k) {
        disc.picture(menu + QStringLiteral("voice%1.bmp").arg(k), 640, 480, Qt::darkYellow);
        disc.strip(menu + QStringLiteral("voice%1_b.bmp").arg(k), 3, 1);
    }
    for (int n = 1; n <= 45; ++n)
        disc.picture(QStringLiteral("parts/small/%1.bmp").arg(SmallName(n)), 137, 103,
                     QColor::fromHsv(n * 7, 200, 200));
    disc.write(QStringLiteral("parts/small/SBAD.bmp"), QByteArray("no picture in here"));
    for (const char* w : {"file03", "file23", "file29"})
        disc.wave(QStringLiteral("parts/WAV/%1.wav").arg(QLatin1String(w)), 2000);
    disc.write(QStringLiteral("db/index_k.txt"), IndexOf(KeywordTitles()));
    disc.write(QStringLiteral("db/index_u.txt"), IndexOf(UserTitles()));
}

// Screens on the thumbnail disc, with the sound window loaded and one index file read as the
// main menu reads it before it opens them.
class OnThumbnailDisc : public ::testing::Test {
protected:
    explicit OnThumbnailDisc(const char* indexFile) : indexFile_(QString::fromLatin1(indexFile)) {}
    void SetUp() override
    {
        WriteThumbnailDisc(disc);
        h = std::make_unique<Harness>(disc);
        h->shell->loadSoundWindow();
        ASSERT_TRUE(LoadIndex(*h->shell, indexFile_));
    }
    AppState& st() { return h->shell->state; }
    Window* top() { return h->shell->screens().topVisible(); }
    Window* find(ScreenId id) { return h->shell->screens().find(id); }
    QWidget* widget(Window* w, const QString& name, int index = -1)
    {
        return w->control(name, index)->widget();
    }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TestDisc disc;
    std::unique_ptr<Harness> h;

private:
    QString indexFile_;
};

} // namespace ombrix::test
