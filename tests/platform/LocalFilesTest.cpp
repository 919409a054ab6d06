// The program's own files outside the disc: scripts it reads, text it writes.
#include "support/TestDisc.h"

#include "platform/LocalFiles.h"
#include "platform/TextOutput.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

TEST(LocalFiles, ReadsAWholeFileOrSaysWhyNot)
{
    TestDisc dir;
    const QString script = dir.write(QStringLiteral("tour.txt"), "wait 10\ndump\n");
    QDir(dir.root()).mkpath(QStringLiteral("folder"));

    // An empty path counts as missing, while a folder exists but cannot be read as a file, so the
    // two failures stay distinct. A failed read also has to leave the bytes empty.
    const struct {
        QString path;
        FileStatus status;
        QByteArray bytes;
        bool readable;
    } cases[] = {
        {script, FileStatus::Ok, "wait 10\ndump\n", true},
        {dir.root() + "/missing.txt", FileStatus::Missing, "", false},
        {"", FileStatus::Missing, "", false},
        {dir.root() + "/folder", FileStatus::Unreadable, "", false},
    };
    for (const auto& c : cases) {
        const FileBytes got = ReadLocalFile(c.path);
        EXPECT_EQ(got.status, c.status) << c.path.toStdString();
        EXPECT_EQ(got.bytes, c.bytes) << c.path.toStdString();
        EXPECT_EQ(IsReadableLocalFile(c.path), c.readable) << c.path.toStdString();
    }
}

TEST(TextOutput, EmptiesTheFileAndWritesThrough)
{
    TestDisc dir;
    const QString path = dir.write(QStringLiteral("trace.jsonl"), "left from an older run\n");
    TextOutput out(path);
    ASSERT_TRUE(out.isOpen());
    ASSERT_TRUE(out.write("{\"ev\":\"exit\"}\n"));
    // Read while the output is still open: nothing waits in a buffer.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{\"ev\":\"exit\"}\n"));

    // The parent folders do not exist, so opening fails. A write to an output that never opened
    // has to report false.
    TextOutput nowhere(dir.root() + "/no/such/dir/trace.jsonl");
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_FALSE(nowhere.write("x"));
}
