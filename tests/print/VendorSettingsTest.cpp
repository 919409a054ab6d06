/*
 * Checks that vendor details are taken from the [vendor] section of an ini file, that keys or
 * files which are not there leave the defaults in place, and that the default path follows
 * XDG_CONFIG_HOME.
 */
#include "platform/VendorSettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// The file is closed, and so flushed, when f goes out of scope on return. The directory deletes
// its contents when destroyed, so the caller keeps it until the file has been read.
QString write(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("ombrix.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

} // namespace

TEST(VendorSettings, ReadsTheVendorSection)
{
    QTemporaryDir dir;
    // The text mixes cases the reader must tell apart: the same key in an earlier section, "="
    // with and without spaces, a comma that belongs to the value, quotes to be stripped, comment
    // lines, and a key after the section has ended.
    const QString path = write(dir, "# order service\n"
                                    "[other]\ncompany = Not this one\n"
                                    "[vendor]\n"
                                    "company = 見本商事株式会社\n"
                                    "centre=受注センター\n"
                                    "tel = 01-2345-6789\n"
                                    "address = 架空県見本市1-2, 見本ビル3F\n"
                                    "postal_code = \"111-2222\"\n"
                                    "; fax is left out\n"
                                    "[next]\nsection = nor this\n");
    const VendorSettings v = LoadVendorSettings(path);
    const VendorSettings defaults;
    EXPECT_EQ(v.VendorCompany, QStringLiteral("見本商事株式会社"));
    EXPECT_EQ(v.VendorCentre, QStringLiteral("受注センター"));
    EXPECT_EQ(v.VendorTel, QStringLiteral("01-2345-6789"));
    EXPECT_EQ(v.VendorAddress, QStringLiteral("架空県見本市1-2, 見本ビル3F"));
    EXPECT_EQ(v.VendorPostalCode, QStringLiteral("111-2222"));
    EXPECT_EQ(v.VendorFax, defaults.VendorFax);
    EXPECT_EQ(v.VendorSection, defaults.VendorSection);
}

TEST(VendorSettings, MissingFileGivesTheDefaults)
{
    QTemporaryDir dir;
    const VendorSettings v = LoadVendorSettings(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(v.VendorCompany, VendorSettings().VendorCompany);
    // Makes sure the comparison above was not between two empty strings.
    EXPECT_FALSE(v.VendorCompany.isEmpty());
}

TEST(VendorSettings, DefaultPathFollowsXdgConfigHome)
{
    // The environment is shared by the whole process, so the old value is kept for putting back.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(DefaultConfigPath(), QStringLiteral("/tmp/cfg/ombrix/ombrix.ini"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(DefaultConfigPath().endsWith(QStringLiteral("/.config/ombrix/ombrix.ini")));
    // The variable is unset by now; null means it was unset before too, while an empty value is
    // restored.
    if (!saved.isNull())
        qputenv("XDG_CONFIG_HOME", saved);
}
