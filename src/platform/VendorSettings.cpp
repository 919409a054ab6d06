#include "platform/VendorSettings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QTextStream>

namespace ombrix {

QString DefaultConfigPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/ombrix/ombrix.ini");
}

VendorSettings LoadVendorSettings(const QString& configPath)
{
    QFile file(configPath);
    if (configPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return VendorSettings();
    return ParseVendorSettings(file.readAll());
}

VendorSettings ParseVendorSettings(const QByteArray& bytes)
{
    VendorSettings vendor;
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly | QIODevice::Text);

    // Read by hand rather than through QSettings: values are printed as written, and
    // QSettings would turn a value with a comma (an address) into a list.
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

    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool inVendor = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inVendor = line.mid(1, line.size() - 2)
                           .trimmed()
                           .compare(QLatin1String("vendor"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inVendor || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
            value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        for (const auto& k : keys) {
            if (key == QLatin1String(k.key))
                vendor.*k.member = value;
        }
    }
    return vendor;
}

} // namespace ombrix
