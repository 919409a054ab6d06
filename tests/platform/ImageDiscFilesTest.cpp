// The disc read from an ISO 9660 image built by xorriso from a test folder: names in any
// case, reads at offsets, links, damage, and programs copied out to run.

#include "support/TestDisc.h"

#include "platform/FolderDiscFiles.h"
#include "platform/ImageDiscFiles.h"
#include "platform/MediaProbe.h"
#include "platform/Processes.h"
#include "platform/media/MediaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// xorriso's mkisofs: "-R" Rock Ridge, "-J" Joliet; with neither, plain ISO 9660 names.
QString MakeImage(const QString& folder, const QString& image, const QStringList& names)
{
    QProcess p;
    p.start(QStringLiteral("xorriso"),
            QStringList{"-as", "mkisofs", "-quiet"} + names + QStringList{"-o", image, folder});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return image;
}

struct ImageFixture {
    TestDisc disc;
    QTemporaryDir out;
    QString image;

    explicit ImageFixture(const QStringList& names = {"-R", "-J"})
    {
        disc.write(QStringLiteral("Parts/WAV/File01.WAV"), WaveBytes(500));
        disc.write(QStringLiteral("db/data.bin"), "0123456789");
        disc.write(QStringLiteral("db/big.bin"), QByteArray(300000, 'b'));
        disc.write(QStringLiteral("demo/run.sh"), "#!/bin/sh\ncat \"$(dirname \"$0\")/beside.txt\" "
                                                  "> /dev/null || exit 9\nexit 4\n");
        disc.write(QStringLiteral("demo/beside.txt"), "data");
        disc.write(QStringLiteral("demo/sub/more.txt"), "more");
        QFile::setPermissions(QDir(disc.root()).filePath("demo/run.sh"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::link(QStringLiteral("../db/data.bin"), QDir(disc.root()).filePath("demo/in.lnk"));
        QFile::link(QStringLiteral("/etc/passwd"), QDir(disc.root()).filePath("demo/abs.lnk"));
        QFile::link(QStringLiteral("../../etc/passwd"), QDir(disc.root()).filePath("demo/up.lnk"));
        image = MakeImage(disc.root(), out.filePath("disc.iso"), names);
    }

    QByteArray imageBytes() const
    {
        QFile whole(image);
        EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
        return whole.readAll();
    }
};

} // namespace

TEST(ImageDiscFiles, ResolvesNamesInAnyCaseAndNeverLeavesTheImage)
{
    ImageFixture f;
    const ImageDiscFiles files(f.image);
    ASSERT_TRUE(files.isOpen());
    const QString wav = f.image + "/Parts/WAV/File01.WAV";
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {"\\parts\\wav\\FILE01.wav", wav},
        {f.image + "\\PARTS\\Wav\\file01.WAV", wav}, // DataRoot + path
        {"\\parts\\WAV\\.\\file01.wav", wav},
        {"\\parts\\WAV\\file02.wav", ""},
        {"\\parts\\WAV\\..\\WAV\\file01.wav", ""},    // no climbing at all
        {"\\demo\\IN.LNK", f.image + "/db/data.bin"}, // a link inside is followed
        {"\\demo\\abs.lnk", ""},                      // absolute: leads out
        {"\\demo\\up.lnk", ""},                       // climbs above the root
        {"\\demo", f.image + "/demo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files.resolve(c.path), c.expected) << c.path.toStdString();
    EXPECT_EQ(files.relative(wav), QStringLiteral("Parts/WAV/File01.WAV"));
}

TEST(ImageDiscFiles, ReadsLikeTheFolderItWasMadeFrom)
{
    ImageFixture f;
    const ImageDiscFiles image(f.image);
    const FolderDiscFiles folder(f.disc.root());
    const struct {
        QString path;
        qint64 offset, length;
    } cases[] = {
        {"\\db\\DATA.BIN", 0, -1},     {"\\db\\data.bin", 3, 4},
        {"\\db\\data.bin", 8, 5},      {"\\db\\data.bin", 50, 5},
        {"\\db\\big.bin", 2047, 3000}, {"\\db\\big.bin", 0, -1},
        {"\\db\\none.bin", 0, -1},     {"\\db", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.offset));
        const FileBytes a = image.read(c.path, c.offset, c.length);
        const FileBytes b = folder.read(c.path, c.offset, c.length);
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.bytes, b.bytes);
    }
}

TEST(ImageDiscFiles, PlainAndJolietNamesAreFoundToo)
{
    for (const QStringList& names : {QStringList{}, QStringList{"-J"}}) {
        SCOPED_TRACE(names.join(' ').toStdString());
        ImageFixture f(names);
        const ImageDiscFiles files(f.image);
        EXPECT_EQ(files.read(QStringLiteral("\\parts\\WAV\\file01.wav")).bytes, WaveBytes(500));
        EXPECT_EQ(files.read(QStringLiteral("\\DB\\data.bin"), 2, 3).bytes, "234");
    }
}

TEST(ImageDiscFiles, DamagedImagesHoldNothingOrReadAsUnreadable)
{
    ImageFixture f;
    const QByteArray bytes = f.imageBytes();
    ASSERT_FALSE(bytes.isEmpty());

    // Not an image at all: a disc with nothing on it, as a missing folder.
    const QString junk = f.out.filePath("junk.iso");
    QFile j(junk);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write(QByteArray(100000, 'x'));
    j.close();
    const ImageDiscFiles none(junk);
    EXPECT_FALSE(none.isOpen());
    EXPECT_EQ(none.read(QStringLiteral("\\db\\data.bin")).status, FileStatus::Missing);

    // Cut inside the big file's data: the tree is still there, the cut file is unreadable
    // and the others read as before.
    const qsizetype bigStart = bytes.indexOf(QByteArray(2048, 'b'));
    ASSERT_GT(bigStart, 0);
    const QString cut = f.out.filePath("cut.iso");
    QFile c(cut);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(bytes.left(bigStart + 4096));
    c.close();
    const ImageDiscFiles truncated(cut);
    ASSERT_TRUE(truncated.isOpen());
    EXPECT_FALSE(truncated.resolve(QStringLiteral("\\db\\big.bin")).isEmpty());
    EXPECT_EQ(truncated.read(QStringLiteral("\\db\\big.bin")).status, FileStatus::Unreadable);
    EXPECT_EQ(truncated.read(QStringLiteral("\\db\\big.bin"), 0, 4096).bytes,
              QByteArray(4096, 'b'));
    if (bigStart > bytes.indexOf("0123456789")) {
        EXPECT_EQ(truncated.read(QStringLiteral("\\db\\data.bin")).bytes, "0123456789");
    }

    // Cut before the volume descriptors: nothing at all.
    QFile h(cut);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly | QIODevice::Truncate));
    h.write(bytes.left(16 * 2048 + 100));
    h.close();
    EXPECT_FALSE(ImageDiscFiles(cut).isOpen());
}

TEST(ImageDiscFiles, ProgramsRunFromAPrivateCopyThatIsRemovedAfterwards)
{
    TestApp();
    ImageFixture f;
    const ImageDiscFiles files(f.image);
    QString copied;
    {
        const LocalProgram program = files.localProgram(QStringLiteral("\\DEMO\\RUN.SH"));
        ASSERT_TRUE(program.ok());
        copied = QFileInfo(program.path).absolutePath();
        EXPECT_FALSE(copied.startsWith(f.image));
        // Private: the owner alone may enter it (no group or other bits).
        const QFile::Permissions folder = QFileInfo(copied).permissions();
        EXPECT_TRUE(folder.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_EQ(int(folder & 0x0077), 0);
        EXPECT_TRUE(QFileInfo(program.path).isExecutable());
        EXPECT_TRUE(QFile::exists(copied + "/beside.txt"));
        EXPECT_TRUE(QFile::exists(copied + "/sub/more.txt"));
        // Links are not copied, least of all those that lead out.
        EXPECT_FALSE(QFileInfo::exists(copied + "/abs.lnk"));
        EXPECT_FALSE(QFileInfo(copied + "/in.lnk").isSymLink());
    }
    EXPECT_FALSE(QFileInfo::exists(copied));

    Processes procs(files);
    quint32 status = 0;
    EXPECT_EQ(procs.runAndWait(f.image + "\\demo\\run.sh", {}, &status, f.image + "\\demo"),
              Processes::Outcome::Started);
    EXPECT_EQ(status, 4u); // it found the file beside it
    EXPECT_EQ(procs.runAndWait(f.image + "\\demo\\in.lnk", {}, &status, f.image + "\\demo"),
              Processes::Outcome::Outside); // a link inside the folder that leads elsewhere
    EXPECT_FALSE(files.localProgram(QStringLiteral("\\demo\\abs.lnk")).ok());
}

TEST(ImageDiscFiles, MediaAreProbedThroughTheImage)
{
    ImageFixture f;
    const ImageDiscFiles files(f.image);
    const QString name = files.resolve(QStringLiteral("\\parts\\wav\\file01.wav"));
    EXPECT_EQ(ProbeDurationMs(name), 500);
    EXPECT_EQ(ProbeDurationMs(f.image + "/parts/WAV/none.wav"), -1);
}

TEST(ImageDiscFiles, ScrambledDescriptorsAndDirectoriesNeverCrash)
{
    ImageFixture f;
    const QByteArray bytes = f.imageBytes();
    ASSERT_FALSE(bytes.isEmpty());
    const QString damaged = f.out.filePath("damaged.iso");
    // The volume descriptors and the directory records lie in the first sectors after the
    // system area; scramble one stretch of them at a time, the same way on every run.
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    int opened = 0;
    for (int round = 0; round < 200; ++round) {
        QByteArray b = bytes;
        const qsizetype start = 16 * 2048 + qsizetype(next() % (24 * 2048));
        for (qsizetype i = start; i < std::min(b.size(), start + 200); ++i)
            b[i] = char(next() >> 16);
        QFile d(damaged);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(b);
        d.close();
        const ImageDiscFiles files(damaged);
        opened += files.isOpen();
        for (const char* path : {"\\parts\\WAV\\file01.wav", "\\db\\data.bin", "\\db\\big.bin",
                                 "\\demo\\run.sh", "\\demo\\in.lnk"}) {
            const FileBytes got = files.read(QString::fromLatin1(path));
            // Whatever is read comes from inside the image.
            EXPECT_LE(got.bytes.size(), bytes.size());
        }
    }
    EXPECT_GT(opened, 0); // some damage leaves the tree readable in part
}

// The sample disc's sounds and videos decode the same from its image as from its folder:
// durations (which the demuxers find by seeking to the end), every sound sample and every
// picture.
TEST(ImageDiscFiles, SampleDiscMediaDecodeAsFromTheFolder)
{
    const FolderDiscFiles folder(QStringLiteral(OMBRIX_SAMPLE_DISC));
    const ImageDiscFiles image(QStringLiteral(OMBRIX_BINARY_DIR "/sample-disc.iso"));
    ASSERT_TRUE(image.isOpen());
    for (const char* path :
         {"\\parts\\WAV\\pi.wav", "\\parts\\WAV\\bgm1.wav", "\\mpeg\\tolvi01.mpg",
          "\\demo\\sora.avi", "\\demo\\umi.avi", "\\demo\\hagaki.mpg"}) {
        SCOPED_TRACE(path);
        const QString a = folder.resolve(QString::fromLatin1(path));
        const QString b = image.resolve(QString::fromLatin1(path));
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        EXPECT_GT(ProbeDurationMs(a), 0);
        EXPECT_EQ(ProbeDurationMs(a), ProbeDurationMs(b));

        media::MediaFile fa, fb;
        ASSERT_TRUE(fa.open(a, media::PcmFormat{}, true));
        ASSERT_TRUE(fb.open(b, media::PcmFormat{}, true));
        QByteArray pcmA, pcmB;
        qint64 framesA = 0, framesB = 0;
        auto drain = [](media::MediaFile& f, QByteArray& pcm, qint64& frames) {
            while (f.step() || !f.atEnd()) {
            }
            pcm = f.pcm();
            frames = qint64(f.frames().size());
            return f.endMs();
        };
        EXPECT_EQ(drain(fa, pcmA, framesA), drain(fb, pcmB, framesB));
        EXPECT_EQ(pcmA, pcmB);
        EXPECT_EQ(framesA, framesB);
    }
}
