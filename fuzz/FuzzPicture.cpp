// A picture file as the screens read it: decoded through the one picture door, then cut
// into the cells of strips of the grids the screens declare.
#include "FuzzCheck.h"
#include "app/Controls.h"
#include "app/Pictures.h"

#include <QCoreApplication>
#include <QImageReader>

using namespace ombrix;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Image format plugins (icons) are found through the application's library paths.
    static QCoreApplication app(*argc, *argv);
    // A picture the size of the whole canvas many times over is still allowed; beyond Qt's
    // limit a picture does not decode, which is what a disc with such a file gets.
    QImageReader::setAllocationLimit(64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The name only matters where the content does not tell the format: icons.
    const QList<QImage> images = DecodePictures(FUZZ_BYTES(data, size), QStringLiteral("f.ico"));
    for (const QImage& image : images)
        FUZZ_CHECK(!image.isNull());
    if (images.isEmpty())
        return 0;
    const QImage& image = images.front();

    // Grids of the screens' strips, and one row count taken from the input (strips whose
    // rows the screen sets as it loads).
    const int grid[][2] = {{1, 1}, {2, 1}, {1, 6}, {3, 2}, {4, 4}, {int(size % 40) + 1, 3}};
    for (const auto& [rows, cols] : grid) {
        PictureStrip strip(1, cols);
        strip.setRows(rows);
        strip.setPicture(image, QStringLiteral("parts/menu/f.bmp"));
        FUZZ_CHECK(strip.isLoaded());
        const int w = image.width() / cols;
        const int h = image.height() / rows;
        // The first and last cells and one past each end: cutting every cell of a very wide
        // picture would copy it over and over for nothing new.
        for (const int n : {-1, 0, strip.cellCount() - 1, strip.cellCount()}) {
            const QImage cell = strip.cell(n);
            const bool inside = n >= 0 && n < strip.cellCount() && w > 0 && h > 0;
            FUZZ_CHECK(cell.isNull() == !inside);
            if (inside)
                FUZZ_CHECK(cell.width() == w && cell.height() == h);
        }
    }
    return 0;
}
