// The one door through which pictures come from the disc.
#include "support/Harness.h"

#include "app/Pictures.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

TEST(Pictures, TellsMissingFromUnreadable)
{
    TestDisc disc;
    disc.picture(QStringLiteral("parts/menu/Menu_B1.BMP"), 64, 48);
    disc.picture(QStringLiteral("parts/large/t001.bmp"), 32, 24);
    disc.write(QStringLiteral("parts/small/broken.bmp"), QByteArray("BM not really a bitmap"));
    disc.write(QStringLiteral("parts/small/empty.bmp"), QByteArray());
    disc.picture(QStringLiteral("outside.bmp"), 8, 8);
    Harness h(disc);

    const struct {
        PictureFolder folder;
        const char* file;
        FileStatus status;
        const char* name;
    } cases[] = {
        // Any letter case finds the file; the name keeps the program's spelling.
        {PictureFolder::Menu, "menu_b1.bmp", FileStatus::Ok, "parts/menu/menu_b1.bmp"},
        {PictureFolder::Large, "T001.BMP", FileStatus::Ok, "parts/large/T001.BMP"},
        {PictureFolder::Small, "t001.bmp", FileStatus::Missing, "parts/small/t001.bmp"},
        {PictureFolder::Small, "broken.bmp", FileStatus::Unreadable, "parts/small/broken.bmp"},
        {PictureFolder::Small, "empty.bmp", FileStatus::Unreadable, "parts/small/empty.bmp"},
        // A name from the disc's data never leads out of the disc.
        {PictureFolder::Small, "..\\..\\outside.bmp", FileStatus::Missing, nullptr},
        {PictureFolder::Menu, "", FileStatus::Unreadable, nullptr}, // the folder itself
    };
    for (const auto& c : cases) {
        const Picture p = LoadPicture(*h.shell, c.folder, QString::fromUtf8(c.file));
        EXPECT_EQ(p.status, c.status) << c.file;
        EXPECT_EQ(p.image.isNull(), c.status != FileStatus::Ok) << c.file;
        if (c.name) {
            EXPECT_EQ(p.name, QString::fromUtf8(c.name)) << c.file;
        }
    }
    const Picture ok = LoadPicture(*h.shell, PictureFolder::Menu, QStringLiteral("MENU_B1.bmp"));
    EXPECT_EQ(ok.image.size(), QSize(64, 48));
    EXPECT_EQ(ok.path, disc.root() + QStringLiteral("\\parts\\menu\\MENU_B1.bmp"));
    EXPECT_EQ(LoadPicture(*h.shell, PictureFolder::Small, QStringLiteral("broken.bmp")).failure(),
              QStringLiteral("unreadable picture parts/small/broken.bmp"));
}

TEST(Pictures, TheWindowIconKeepsEverySize)
{
    TestDisc disc;
    // An icon file with two sizes, as the disc's icon has.
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QImage large(32, 32, QImage::Format_ARGB32);
    large.fill(Qt::blue);
    QByteArray bytes;
    {
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        // Qt writes one image per file; build the two-entry directory by hand.
        QByteArray s, l;
        QBuffer bs(&s), bl(&l);
        bs.open(QIODevice::WriteOnly);
        bl.open(QIODevice::WriteOnly);
        ASSERT_TRUE(small.save(&bs, "ICO"));
        ASSERT_TRUE(large.save(&bl, "ICO"));
        // Each single-image file: 6-byte header, one 16-byte entry, then the image data.
        const QByteArray ds = s.mid(22), dl = l.mid(22);
        QByteArray head = s.left(6);
        head[4] = 2;
        QByteArray es = s.mid(6, 16), el = l.mid(6, 16);
        const auto put32 = [](QByteArray& e, int at, quint32 v) {
            for (int i = 0; i < 4; ++i)
                e[at + i] = char((v >> (8 * i)) & 0xff);
        };
        put32(es, 12, 6 + 32);
        put32(el, 12, 6 + 32 + ds.size());
        b.write(head + es + el + ds + dl);
    }
    disc.write(QStringLiteral("exe/ICON1.ICO"), bytes);
    Harness h(disc);
    Picture read;
    const QIcon icon = LoadWindowIcon(*h.shell, &read);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(icon.availableSizes().size(), 2);

    disc.write(QStringLiteral("exe/ICON1.ICO"), QByteArray("garbage"));
    EXPECT_TRUE(LoadWindowIcon(*h.shell, &read).isNull());
    EXPECT_EQ(read.status, FileStatus::Unreadable);
    disc.remove(QStringLiteral("exe/ICON1.ICO"));
    EXPECT_TRUE(LoadWindowIcon(*h.shell, &read).isNull());
    EXPECT_EQ(read.status, FileStatus::Missing);
}
