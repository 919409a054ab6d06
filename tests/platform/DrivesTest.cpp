/*
 * Checks how the disc is found among the mounted file systems: the mount table's text becomes
 * entries, the optical ones are picked out, and the current directory decides between them. Fixed
 * lists replace the machine's own mounts, so the results are the same everywhere.
 */
#include "platform/Drives.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ombrix;

TEST(Drives, ParsesTheMountTableWithEscapes)
{
    const auto m = SystemDrives::parseMountTable("/dev/sda1 / ext4 rw 0 0\n"
                                                 "/dev/sr0 /media/CD\\040ROM iso9660 ro 0 0\n"
                                                 "\n"
                                                 "/dev/sr1 /mnt/dvd udf ro 0 0\n");
    // Four lines give three entries because the blank one is skipped. Fields are separated by
    // spaces, so a space inside a mount point is written as the octal escape \040 and decoded.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1].mountPoint, QStringLiteral("/media/CD ROM"));
    EXPECT_EQ(m[1].type, QStringLiteral("iso9660"));
    EXPECT_EQ(m[2].type, QStringLiteral("udf"));
}

TEST(Drives, LocatesTheDisc)
{
    const FixedDrives drives({{"/", "ext4"},
                              {"/home", "ext4"},
                              {"/media/a", "iso9660"},
                              {"/media/b", "udf"},
                              {"/media/a/sub", "ext4"}});
    const struct {
        const char* cwd;
        const char* root;
    } cases[] = {
        {"/home/user", "/media/a"},     // not on a disc: the first optical mount
        {"/media/b/demo", "/media/b"},  // started from a disc: that disc
        {"/media/a/sub/x", "/media/a"}, // a file system mounted inside the disc is no disc
        {"/media/a", "/media/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocateDisc(drives, QString::fromLatin1(c.cwd)), QString::fromLatin1(c.root))
            << c.cwd;
    // With no optical mount at all, the answer is an empty string.
    EXPECT_EQ(
        LocateDisc(FixedDrives(std::vector<MountEntry>{{"/", "ext4"}}), QStringLiteral("/tmp")),
        QString());
}

TEST(Drives, AtMostSeventeenOpticalMountsAreTried)
{
    std::vector<MountEntry> m;
    // Twenty mounts are three more than the limit; the list still begins with cd0.
    for (int i = 0; i < 20; ++i)
        m.push_back({QStringLiteral("/media/cd%1").arg(i), QStringLiteral("iso9660")});
    const QStringList optical = FixedDrives(m).opticalMounts();
    EXPECT_EQ(optical.size(), 17);
    EXPECT_EQ(optical.first(), QStringLiteral("/media/cd0"));
}
