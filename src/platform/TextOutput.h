#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;

namespace ombrix {

// Where the program writes text of its own: the trace into a file or onto standard output.
class TextOutput {
public:
    // "-" is standard output; any other name is a file, emptied first. isOpen() says
    // whether it worked.
    explicit TextOutput(const QString& target);
    ~TextOutput();

    bool isOpen() const;
    // Writes the bytes through at once, so a run that ends abruptly keeps what it wrote.
    bool write(const QByteArray& bytes);

private:
    std::unique_ptr<QFile> file_;
};

// One line of standard input without its line end; false at the end of the input.
bool ReadInputLine(QByteArray* line);

// A message for the user on standard output or standard error, in the locale's encoding.
void PrintOut(const QString& text);
void PrintError(const QString& text);

} // namespace ombrix
