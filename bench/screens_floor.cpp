// The floor of screen changes: what decoding and drawing a change's pictures costs with plain
// Qt, and nothing else.
//
// Usage: ombrix_screens_floor [--fresh-pages] DISC CHANGES [REPEAT]
//   DISC     the disc's root folder
//   CHANGES  one change a line: the disc paths of the pictures it read, separated by tabs
//            (an empty line is a change that read none)
//   REPEAT   how often each change is timed (default 3); the least time is printed
//
// Each picture is read from the disc, decoded by the catalogue's own DecodePictures (the format
// told by the content, every image of a file that holds several, the name's suffix when the
// content does not tell, the colour table filled up) and its first image drawn onto a
// 640 x 480 canvas. Prints one line a change, in the order given: the milliseconds it took,
// then of those the milliseconds spent reading and decoding, and drawing (of the same run).
// The floor is the work itself: freed memory stays with the process (as it does in a program
// that has run a while), so that the kernel's cost of handing out fresh pages, which on a
// virtual machine can exceed the decoding, is not counted; --fresh-pages leaves the C
// library's defaults, and every large picture then comes in fresh pages.
// Paths are matched without regard to letter case, as the catalogue does; the lookup is done
// before the clock starts. A picture that cannot be found counts as nothing (the catalogue's
// read of it costs the same lookup) and is named on standard error.
#include "app/Pictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The real path of a disc path, each part matched without regard to case; empty when none.
QString resolve(const QString& root, const QString& discPath)
{
    static std::map<QString, QString> cache;
    const auto hit = cache.find(discPath);
    if (hit != cache.end())
        return hit->second;
    QString at = root;
    const QStringList parts = discPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QStringList entries = QDir(at).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
            return e.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end()) {
            at.clear();
            break;
        }
        at += QLatin1Char('/') + *match;
    }
    cache[discPath] = at;
    return at;
}

struct Split {
    qint64 decodeNs = 0;
    qint64 drawNs = 0;
};

// Reads, decodes and draws one picture; false when nothing could be decoded.
bool decodeAndDraw(const QString& path, QPainter& painter, Split& split)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Decoded exactly as the program decodes its pictures.
    const QList<QImage> images = ombrix::DecodePictures(bytes, path);
    split.decodeNs += clock.nsecsElapsed();
    if (images.isEmpty())
        return false;
    clock.restart();
    painter.drawImage(0, 0, images.front());
    split.drawNs += clock.nsecsElapsed();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.removeAll(QStringLiteral("--fresh-pages")) == 0) {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: ombrix_screens_floor [--fresh-pages] DISC CHANGES [REPEAT]\n");
        return 2;
    }
    const QString root = QDir(args[1]).absolutePath();
    const int repeat = args.size() > 3 ? std::max(1, args[3].toInt()) : 3;
    QFile list(args[2]);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[2]));
        return 2;
    }
    QList<QStringList> changes;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        QStringList files;
        for (const QString& f : line.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
            const QString real = resolve(root, f);
            if (real.isEmpty())
                std::fprintf(stderr, "not on the disc: %s\n", qPrintable(f));
            else
                files << real;
        }
        changes << files;
    }

    QImage canvas(640, 480, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    for (const QStringList& files : changes) {
        qint64 best = -1;
        Split bestSplit;
        for (int r = 0; r < repeat; ++r) {
            QElapsedTimer clock;
            clock.start();
            Split split;
            QPainter painter(&canvas);
            for (const QString& f : files) {
                if (!decodeAndDraw(f, painter, split) && r == 0)
                    std::fprintf(stderr, "not decodable: %s\n", qPrintable(f));
            }
            painter.end();
            const qint64 ns = clock.nsecsElapsed();
            if (best < 0 || ns < best) {
                best = ns;
                bestSplit = split;
            }
        }
        std::printf("%.3f %.3f %.3f\n", double(best) / 1e6, double(bestSplit.decodeNs) / 1e6,
                    double(bestSplit.drawNs) / 1e6);
    }
    return 0;
}
