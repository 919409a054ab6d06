#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace ombrix {

class DiscFiles;

// One file of the disc as the check found it.
struct CheckedFile {
    enum class Severity { Fine, Note, Problem };
    QString path{};   // relative to the disc root, as the catalogue spells it
    QString kind{};   // picture, strip, sound, video, program, icon, index, titles
    QString status{}; // ok, missing, unreadable, wrong size, wrong grid, not decodable, ...
    QString detail{}; // what was found against what was expected; who named the file
    Severity severity = Severity::Fine;
};

struct DiscCheckResult {
    QList<CheckedFile> files;
    int count(CheckedFile::Severity s) const;
    bool complete() const { return count(CheckedFile::Severity::Problem) == 0; }
};

// Reads everything the catalogue would ever read from this disc: every picture, strip,
// sound, video and program it names, the index files and the title database, and every
// file their records point to. Pictures go through the catalogue's own picture door and
// records through its own parsers. A gap that the screens show in a way of their own (a
// missing title picture, a thumbnail's placeholder) is a note; anything else is a problem.
// progress is called before each file with its number, the total so far, and its path.
DiscCheckResult CheckDisc(const DiscFiles& disc,
                          const std::function<void(int, int, const QString&)>& progress = {});

} // namespace ombrix
