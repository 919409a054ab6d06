#pragma once

#include <QByteArray>
#include <QString>

namespace ombrix {

// The vendor that runs the order service, as printed on the order form. Read from the
// [vendor] section of the configuration file; keys missing there keep these defaults.
struct VendorSettings {
    QString VendorCompany = QStringLiteral("オンブリクス通販株式会社");
    QString VendorCentre = QStringLiteral("ダイレクトサービスセンター");
    QString VendorSection = QStringLiteral("通信販売受付係");
    QString VendorTel = QStringLiteral("000-000-0000");
    QString VendorFax = QStringLiteral("000-000-0001");
    QString VendorPostalCode = QStringLiteral("000-0000");
    QString VendorAddress = QStringLiteral("架空県見本市試験町1-2-3");
};

// $XDG_CONFIG_HOME/ombrix/ombrix.ini (~/.config when XDG_CONFIG_HOME is unset).
QString DefaultConfigPath();

// The vendor settings of an INI file (UTF-8): keys company, centre, section, tel, fax,
// postal_code and address under [vendor]. A missing or unreadable file gives the defaults.
VendorSettings LoadVendorSettings(const QString& configPath);

// The same from the file's bytes.
VendorSettings ParseVendorSettings(const QByteArray& bytes);

} // namespace ombrix
