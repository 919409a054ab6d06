/*
 * Lists the disc files an index record refers to, joining each trimmed name field to its folder
 * and, except for videos, an extension. The order is fixed: large picture, small picture,
 * demonstration.
 */
#include "catalog/RecordFiles.h"

namespace ombrix {

QList<RecordFile> FilesNamedBy(const IndexRecord& record)
{
    namespace f = layout::index;
    QList<RecordFile> out;
    const QString large = record.trimmed(f::LargePicture);
    if (!large.isEmpty())
        out << RecordFile{RecordFile::Kind::LargePicture, QStringLiteral("\\parts\\large\\"),
                          large + QStringLiteral(".bmp")};
    // The small picture is added without a condition, so the list has at least this entry.
    out << RecordFile{RecordFile::Kind::SmallPicture, QStringLiteral("\\parts\\small\\"),
                      record.trimmed(f::SmallPicture) + QStringLiteral(".bmp")};
    // The kind is read untrimmed, so a leading space means no demonstration. HasDemonstration also
    // rules out an empty text before front() is called.
    const QString kind = record.text(f::DemoKind);
    if (HasDemonstration(kind)) {
        const QString demo = record.trimmed(f::DemoName);
        if (kind.front() == QLatin1Char('V'))
            out << RecordFile{RecordFile::Kind::DemoVideo, QStringLiteral("\\demo\\"), demo};
        else
            out << RecordFile{RecordFile::Kind::DemoProgram, QStringLiteral("\\demo\\"),
                              demo + QStringLiteral(".exe")};
    }
    return out;
}

} // namespace ombrix
