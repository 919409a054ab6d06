// The programs on the disc run for real and end with the status the catalogue will see; the
// window icon loads; and the generator gives the same bytes when it runs again.

#include "Disc.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace disctest;

namespace {

TEST(SampleDiscPrograms, AreNativeAndRunnable)
{
    // The names end in .exe because the records and screens use them so, while the test below
    // expects ELF content.
    const char* const programs[] = {"game/gamerobo.exe", "setup/setup.exe", "demo/robopuz.exe",
                                    "demo/kaitei.exe",   "demo/obake.exe",  "demo/kanji.exe"};
    for (const char* p : programs) {
        SCOPED_TRACE(p);
        const QFileInfo info(DiscPath(QLatin1String(p)));
        ASSERT_TRUE(info.isFile());
        EXPECT_TRUE(info.isExecutable());
        // The literal is split because a hex escape takes in as many hex digits as follow it:
        // written in one piece, the E of ELF would become part of \x7F.
        EXPECT_EQ(ReadAll(QLatin1String(p)).left(4), QByteArray("\x7F"
                                                                "ELF"));
    }
}

TEST(SampleDiscPrograms, EndOnTheirOwnWithTheirStatus)
{
    const struct {
        const char* program;
        int status;
    } cases[] = {{"demo/robopuz.exe", 0}, {"demo/kaitei.exe", 1}, {"game/gamerobo.exe", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        QProcess process;
        // Starts from the test's own environment, so paths and library settings survive, and then
        // adds two entries for the child only.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OMBRIX_SAMPLE_PROGRAM_MS"), QStringLiteral("300"));
        // The offscreen platform lets a Qt program open its windows on a machine without a
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(DiscPath(QLatin1String(c.program)), {});
        ASSERT_TRUE(process.waitForStarted(10000));
        ASSERT_TRUE(process.waitForFinished(20000));
        // Checked along with the code, because an exit code means something only when the process
        // ended normally.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status);
    }
}

TEST(SampleDiscPrograms, WindowIconLoads)
{
    const QByteArray ico = ReadAll(QStringLiteral("exe/icon1.ico"));
    ASSERT_GE(ico.size(), 22);
    // The length is passed because the bytes include NULs. Without it the array would end at the
    // first one and be empty.
    EXPECT_EQ(ico.left(4), QByteArray("\0\0\1\0", 4));
    const QImage icon(DiscPath(QStringLiteral("exe/icon1.ico")), "ICO");
    // ICO reading comes from an optional Qt plugin. Without it the test is skipped, but the size
    // and header checks above have already run.
    if (icon.isNull())
        GTEST_SKIP() << "no ICO image reader in this Qt";
    EXPECT_EQ(icon.size(), QSize(32, 32));
}

// Maps each file's path below root to its SHA-256. The map sorts the keys, so the order in which
// the folders are walked has no effect. A file that cannot be opened gets no entry.
QMap<QString, QByteArray> digests(const QString& root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Cutting off root leaves keys such as /db/dbdata.txt, which are equal for two discs in
        // different places. Both roots must be given in the same form, without a trailing slash.
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            out.insert(path.mid(root.size()),
                       QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return out;
}

int generate(const QString& out)
{
    QProcess gen;
    gen.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gen.start(QStringLiteral(OMBRIX_DISC_GEN),
              {QStringLiteral("--out"), out, QStringLiteral("--program"),
               QStringLiteral(OMBRIX_SAMPLE_PROGRAM)});
    // A generator that fails to start, runs over two minutes or crashes gives -1, so callers can
    // simply compare the result with 0.
    if (!gen.waitForFinished(120000) || gen.exitStatus() != QProcess::NormalExit)
        return -1;
    return gen.exitCode();
}

TEST(SampleDiscGenerator, GivesTheSameBytesAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("disc"));
    ASSERT_EQ(generate(out), 0);

    const auto first = digests(QStringLiteral(OMBRIX_SAMPLE_DISC));
    const auto second = digests(out);
    ASSERT_FALSE(first.isEmpty());
    // Comparing the sorted keys finds files that only one disc has. The loop then compares
    // contents, and a key absent from the second map yields an empty digest, which cannot match.
    EXPECT_EQ(first.keys(), second.keys());
    for (auto it = first.begin(); it != first.end(); ++it)
        EXPECT_EQ(it.value(), second.value(it.key())) << it.key().toStdString();
}

TEST(SampleDiscGenerator, LeavesAForeignFolderAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile keep(dir.filePath(QStringLiteral("keep.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();
    EXPECT_NE(generate(dir.path()), 0);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("keep.txt"))));
    // The path is beside the target folder, not inside it, so this looks for a leftover that the
    // temporary folder's own removal would not clear away.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral(".partial")));
}

} // namespace
