/*
 * Checks how the backslash paths used by a program are mapped to files under a root folder.
 * Resolving ignores letter case and gives an empty string for whatever is missing or leads outside
 * the root; reading takes the same kind of path and returns a status along with the bytes. Making
 * a name relative works the other way: it strips the root and keeps the caller's spelling.
 */
#include "support/TestDisc.h"

#include "platform/FolderDiscFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

TEST(DiscFiles, ResolvesBackslashPathsCaseInsensitivelyInsideTheRoot)
{
    TestDisc disc;
    disc.write(QStringLiteral("Parts/WAV/File01.WAV"), "x");
    disc.write(QStringLiteral("db/index_j.txt"), "x");
    QTemporaryDir outside;
    // Opening for writing creates the file, and the temporary QFile closes it again. The target of
    // db/link.txt therefore exists, so an empty answer for that link cannot be put down to a
    // dangling link.
    QFile(outside.filePath("secret")).open(QIODevice::WriteOnly);
    QFile::link(outside.path(), QDir(disc.root()).filePath("parts/out"));
    QFile::link(outside.filePath("secret"), QDir(disc.root()).filePath("db/link.txt"));
    const FolderDiscFiles files(disc.root());
    // The answer uses the spelling found on disk, not the caller's: file01.wav comes back as
    // File01.WAV.
    const QString real = QDir(disc.root()).filePath(QStringLiteral("Parts/WAV/File01.WAV"));

    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {"\\parts\\WAV\\file01.wav", real},               // relative, other case
        {disc.root() + "\\PARTS\\wav\\FILE01.wav", real}, // DataRoot + path
        {disc.root() + "/parts/wav/file01.wav", real},
        {"\\parts\\WAV\\.\\file01.wav", real},
        {"\\parts\\WAV\\file02.wav", ""},          // missing
        {"\\parts\\..\\..\\etc\\passwd", ""},      // climbing out
        {"\\parts\\WAV\\..\\WAV\\file01.wav", ""}, // no climbing at all
        {"\\parts\\out\\secret", ""},              // a link that leads out
        {"\\db\\link.txt", ""},
        {"\\db\\INDEX_J.TXT", QDir(disc.root()).filePath("db/index_j.txt")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files.resolve(c.path), c.expected) << c.path.toStdString();
}

TEST(DiscFiles, RelativeNamesKeepTheProgramsSpelling)
{
    const FolderDiscFiles files(QStringLiteral("/media/cdrom/"));
    // The root ends in a slash while the path goes on with a backslash, and the root must still be
    // recognised. The result has forward slashes and no leading one.
    EXPECT_EQ(files.relative(QStringLiteral("/media/cdrom\\parts\\WAV\\file01.wav")),
              QStringLiteral("parts/WAV/file01.wav"));
    EXPECT_EQ(files.relative(QStringLiteral("\\demo\\ABC.exe")), QStringLiteral("demo/ABC.exe"));
    // A sibling directory whose name starts like the root is not inside it.
    EXPECT_EQ(files.relative(QStringLiteral("/media/cdrom2/x")), QStringLiteral("media/cdrom2/x"));
}

TEST(DiscFiles, NoRootResolvesNothing)
{
    // An object without a root and one whose folder does not exist behave alike: both give an
    // empty string.
    EXPECT_EQ(FolderDiscFiles().resolve(QStringLiteral("\\parts\\menu\\open_b.bmp")), QString());
    EXPECT_EQ(FolderDiscFiles(QStringLiteral("/no/such/dir")).resolve(QStringLiteral("x")),
              QString());
}

TEST(DiscFiles, ReadsBytesFromAnOffsetOrSaysWhyNot)
{
    TestDisc disc;
    disc.write(QStringLiteral("db/data.bin"), "0123456789");
    // A directory with a file's name can be found but not read, which must give Unreadable and not
    // Missing.
    QDir(disc.root()).mkpath(QStringLiteral("db/folder.txt"));
    const FolderDiscFiles files(disc.root());

    // A length of -1 reads to the end. Longer requests are clipped: offset 8 with length 5 in ten
    // bytes gives "89", and an offset of 10 or more gives no bytes but is still Ok.
    const struct {
        QString path;
        qint64 offset;
        qint64 length;
        FileStatus status;
        QByteArray bytes;
    } cases[] = {
        {"\\db\\DATA.BIN", 0, -1, FileStatus::Ok, "0123456789"},
        {disc.root() + "\\db\\data.bin", 3, 4, FileStatus::Ok, "3456"},
        {"\\db\\data.bin", 8, 5, FileStatus::Ok, "89"}, // what there is
        {"\\db\\data.bin", 10, 5, FileStatus::Ok, ""},  // at the end
        {"\\db\\data.bin", 50, 5, FileStatus::Ok, ""},  // past the end
        {"\\db\\data.bin", 4, 0, FileStatus::Ok, ""},
        {"\\db\\none.bin", 0, -1, FileStatus::Missing, ""},
        {"\\db\\..\\db\\data.bin", 0, -1, FileStatus::Missing, ""}, // never climbs
        {"\\db\\folder.txt", 0, -1, FileStatus::Unreadable, ""},    // a directory
    };
    for (const auto& c : cases) {
        const FileBytes got = files.read(c.path, c.offset, c.length);
        // The status needs its own check, since an empty result can mean Ok, Missing or
        // Unreadable.
        EXPECT_EQ(got.status, c.status) << c.path.toStdString() << " @" << c.offset;
        EXPECT_EQ(got.bytes, c.bytes) << c.path.toStdString() << " @" << c.offset;
    }
}
