/*
 * Encodes the picture in memory first and then writes it under the first name that can be created,
 * so a failed encoding leaves no file behind.
 */
#include "platform/Screenshots.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace ombrix {

namespace {
constexpr int MaxSameSecond = 100;
} // namespace

QString SaveScreenshot(const QImage& image)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    if (!QDir().mkpath(folder))
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    const QString stem = QStringLiteral("ombrix-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The first try has no number, the later ones run from -2 to -100. A name that cannot be
    // opened for another reason is passed over too, so an unwritable folder ends in the empty
    // result.
    for (int n = 1; n <= MaxSameSecond; ++n) {
        const QString name =
            stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".png");
        QFile file(QDir(folder).filePath(name));
        // NewOnly: never replaces a picture that is there, nor follows a link put in its place.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        // A short write, as on a full disk, must not leave half a picture.
        if (file.write(png) != png.size()) {
            file.remove();
            return {};
        }
        return file.fileName();
    }
    return {};
}

} // namespace ombrix
