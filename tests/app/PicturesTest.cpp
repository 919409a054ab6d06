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

// A palette picture cut in half: its lower rows hold whatever indices, most of them past its
// 18 colours. Every index the pixels can hold must have a colour, or painting reads past the
// table (this crashed a damaged-disc run in a painting thread).
TEST(Pictures, EveryPaletteIndexHasAColour)
{
    QImage original(137, 103, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 18; ++i)
        colours << qRgb(i * 10, 255 - i * 10, 128);
    original.setColorTable(colours);
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x)
            original.setPixel(x, y, uint((x + y) % 18));
    QByteArray bmp;
    QBuffer out(&bmp);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(original.save(&out, "BMP"));
    ASSERT_EQ(original.colorCount(), 18);

    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"whole", bmp},
        {"cut in half", bmp.left(bmp.size() / 2)},
    };
    for (const auto& c : cases) {
        const QList<QImage> images = DecodePictures(c.bytes, QStringLiteral("S008.bmp"));
        ASSERT_EQ(images.size(), 1) << c.what;
        const QImage& img = images.front();
        if (img.format() == QImage::Format_Indexed8) {
            EXPECT_EQ(img.colorCount(), 256) << c.what;
        }
        // The file's own colours stay where they were (rows are stored bottom up, so the
        // cut keeps the bottom ones).
        const int y = img.height() - 1;
        EXPECT_EQ(img.pixel(5, y), original.pixel(5, y)) << c.what;
    }
}
