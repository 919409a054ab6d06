#pragma once

#include <QByteArray>
#include <QString>

namespace ombrix {

// A folder the program writes a result into (an export of a disc). Every file goes in by a
// path relative to the folder, and only by a path of plain names: letters, digits, '.', '-'
// and '_', no "." or "..", nothing absolute. A link already inside the folder never leads a
// write out of it: a file is written beside its link's place, replacing the link.
class OutputFolder {
public:
    enum class Prepared { Ready, NotEmpty, NotAFolder, CannotCreate };

    // Makes the folder when it is not there. One that holds anything is refused unless
    // force is set (its files are then replaced one by one, others left alone).
    static Prepared prepare(const QString& dir, bool force);

    explicit OutputFolder(const QString& dir);

    QString dir() const { return dir_; }

    // Whether rel is a path of plain names as above.
    static bool acceptable(const QString& rel);

    // The file's absolute path with its folders made and any file or link at its place
    // removed, ready to be written by someone else (an encoder); empty when rel is not
    // acceptable or its folder would lie outside.
    QString placeFor(const QString& rel) const;

    // Writes the whole file; false when rel is refused or the file cannot be written.
    bool write(const QString& rel, const QByteArray& bytes) const;

    // Removes a file written before (a transcode that failed halfway).
    void remove(const QString& rel) const;

private:
    QString dir_;
    QString canonical_;
};

} // namespace ombrix
