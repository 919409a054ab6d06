/*
 * Moves the program's text through standard streams and files. TextOutput holds one QFile, over
 * stdout or a named file, and flushes at each write. PrintOut and PrintError share a helper that
 * encodes, writes and flushes, while ReadInputLine collects standard input up to a newline.
 */
#include "platform/TextOutput.h"

#include <QFile>
#include <cstdio>

namespace ombrix {

TextOutput::TextOutput(const QString& target) : file_(std::make_unique<QFile>())
{
    if (target == QLatin1String("-")) {
        std::fflush(stdout); // what was printed before comes first
        file_->open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    } else {
        file_->setFileName(target);
        file_->open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
}

TextOutput::~TextOutput() = default;

bool TextOutput::isOpen() const
{
    return file_->isOpen();
}

bool TextOutput::write(const QByteArray& bytes)
{
    if (!isOpen())
        return false;
    const bool written = file_->write(bytes) == bytes.size();
    // flush stands first so that it runs even after a short write.
    return file_->flush() && written;
}

namespace {

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

bool ReadInputLine(QByteArray* line)
{
    line->clear();
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        // A piece holds at most 4095 bytes; longer lines are joined over several turns.
        line->append(buffer);
        if (line->endsWith('\n')) {
            line->chop(1);
            return true;
        }
    }
    // A last line with no newline still counts.
    return !line->isEmpty();
}

void PrintOut(const QString& text)
{
    print(stdout, text);
}

void PrintError(const QString& text)
{
    print(stderr, text);
}

} // namespace ombrix
