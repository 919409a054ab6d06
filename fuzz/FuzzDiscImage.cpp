// A disc image as the program reads it in place: its directory tree (Rock Ridge, Joliet or
// plain names), then every file found there, by name, through the disc's file reader. The
// image reader opens files by name, so each input goes through a file in a memory-backed
// folder.
#include "FuzzCheck.h"
#include "FuzzInputFile.h"
#include "platform/DiscImage.h"
#include "platform/ImageDiscFiles.h"

#include <QStringList>

#include <algorithm>

using namespace ombrix;

namespace {

// Enough of a tree to reach every kind of record; the reader caps the rest itself.
constexpr int MaxVisited = 2000;
constexpr qint64 ReadBytes = 4096;

void visit(const DiscImage& image, const ImageDiscFiles& disc, int i, int* visited)
{
    if (++*visited > MaxVisited)
        return;
    const DiscImage::Entry& e = image.entry(i);
    const QStringList steps = image.stepsTo(i);
    for (const QString& step : steps)
        FUZZ_CHECK(!step.isEmpty() && step != QLatin1String("..") && !step.contains(u'/') &&
                   !step.contains(u'\\'));
    // Every entry of the tree is found again by its own steps (a twin name in another letter
    // case may be found in its place).
    if (e.link.isEmpty()) {
        const int again = image.find(steps);
        FUZZ_CHECK(again >= 0);
        FUZZ_CHECK(image.stepsTo(again).join(u'/').compare(steps.join(u'/'), Qt::CaseInsensitive) == 0);
    }
    const QString path = steps.join(u'\\');
    if (!e.dir && e.link.isEmpty()) {
        const FileBytes bytes = disc.read(path, 0, ReadBytes);
        if (bytes.ok())
            FUZZ_CHECK(bytes.bytes.size() <= std::min<qint64>(ReadBytes, e.size));
        const FileBytes tail = disc.read(path, std::max<qint64>(0, qint64(e.size) - 10));
        if (tail.ok())
            FUZZ_CHECK(tail.bytes.size() <= 10);
    }
    for (int child : e.children) {
        FUZZ_CHECK(image.entry(child).parent == i);
        visit(image, disc, child, visited);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInputFile input("image.iso", data, size);
    if (!input.ok())
        return 0;
    const QString& path = input.path();
    if (auto image = DiscImage::open(path)) {
        ImageDiscFiles disc(path);
        int visited = 0;
        visit(*image, disc, image->root(), &visited);
        FUZZ_CHECK(disc.resolve(QStringLiteral("\\..\\..\\etc\\passwd")).isEmpty());
    }
    return 0;
}
