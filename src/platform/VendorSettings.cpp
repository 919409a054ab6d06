/*
 * Finds the configuration file and lays the keys of its [vendor] section over the built-in
 * defaults. A table pairs each key with a pointer to the member it sets, so a new setting needs a
 * member and a table row.
 */
#include "platform/VendorSettings.h"

#include "platform/IniSection.h"

#include <QDir>

namespace ombrix {

QString DefaultConfigPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one, as the XDG specification demands.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/ombrix/ombrix.ini");
}

VendorSettings LoadVendorSettings(const QString& configPath)
{
    return ParseVendorSettings(ReadSettingsFile(configPath));
}

VendorSettings ParseVendorSettings(const QByteArray& bytes)
{
    VendorSettings vendor;
    const struct {
        const char* key;
        QString VendorSettings::*member;
    } keys[] = {
        {"company", &VendorSettings::VendorCompany},
        {"centre", &VendorSettings::VendorCentre},
        {"section", &VendorSettings::VendorSection},
        {"tel", &VendorSettings::VendorTel},
        {"fax", &VendorSettings::VendorFax},
        {"postal_code", &VendorSettings::VendorPostalCode},
        {"address", &VendorSettings::VendorAddress},
    };
    for (const auto& [key, value] : ReadIniSection(bytes, QStringLiteral("vendor"))) {
        // A key that matches no row is dropped; should a key come twice, the later value stays.
        for (const auto& k : keys) {
            if (key == QLatin1String(k.key))
                vendor.*k.member = value;
        }
    }
    return vendor;
}

} // namespace ombrix
