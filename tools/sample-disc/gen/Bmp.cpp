/*
 * Turns a QImage into the bytes of a BMP or an icon file, assembled field by field in memory. Both
 * encoders first convert the image to a 32-bit format so that scan lines can be read as QRgb, then
 * share the little-endian writers and the 40-byte info header, and store rows from the bottom up.
 * Only WriteBmp() touches the disk.
 */
#include "gen/Bmp.h"

#include "gen/Files.h"

#include <QDataStream>
#include <QMap>

#include <algorithm>
#include <vector>

namespace ombrix::disc {

namespace {

// Least significant byte first, by shifting, so the result does not depend on the byte order of
// the machine.
void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// A positive height announces bottom-up rows, which is why both encoders run y downwards. colours
// is 0 when no palette follows.
void putInfoHeader(QByteArray& out, int width, int height, int bits, int colours, int imageSize)
{
    put32(out, 40);
    put32(out, quint32(width));
    put32(out, quint32(height));
    put16(out, 1);
    put16(out, quint16(bits));
    put32(out, 0); // no compression
    put32(out, quint32(imageSize));
    put32(out, 3780); // 96 dpi
    put32(out, 3780);
    put32(out, quint32(colours));
    put32(out, 0);
}

} // namespace

QByteArray EncodeBmp(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();

    std::vector<QRgb> colours;
    bool paletted = true;
    {
        // The map serves as a sorted set; its values are unused. The break leaves only the current
        // row, and the paletted test in the outer loop then ends the scan at the 257th colour.
        QMap<QRgb, int> seen;
        for (int y = 0; y < h && paletted; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                // The top byte is dropped so that it cannot make one colour count twice.
                const QRgb c = line[x] & 0xFFFFFF;
                if (!seen.contains(c)) {
                    seen.insert(c, 0);
                    if (seen.size() > 256) {
                        paletted = false;
                        break;
                    }
                }
            }
        }
        if (paletted)
            colours = std::vector<QRgb>(seen.keyBegin(), seen.keyEnd()); // sorted by value
    }

    const int bits = paletted ? 8 : 24;
    // Rows are padded to a multiple of four bytes: 559 pixels take 560 bytes at 8 bits, and 1677
    // rounded up to 1680 at 24 bits.
    const int stride = ((w * bits / 8) + 3) & ~3;
    const int paletteBytes = paletted ? int(colours.size()) * 4 : 0;
    // File header, info header, then four bytes per colour: three colours put the pixels at 14 +
    // 40 + 12 = 66.
    const int dataOffset = 14 + 40 + paletteBytes;
    const int imageSize = stride * h;

    QByteArray out;
    out.reserve(dataOffset + imageSize);
    out.append("BM");
    put32(out, quint32(dataOffset + imageSize));
    put32(out, 0);
    put32(out, quint32(dataOffset));
    putInfoHeader(out, w, h, bits, paletted ? int(colours.size()) : 0, imageSize);
    for (QRgb c : colours) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    // One buffer serves all rows; the pixel loop never reaches the padding, which therefore stays
    // zero.
    QByteArray row(stride, '\0');
    for (int y = h - 1; y >= 0; --y) { // bottom-up
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x] & 0xFFFFFF;
            if (paletted) {
                // The search always hits, since every pixel's colour was collected above, and the
                // index is at most 255.
                row[x] =
                    char(std::lower_bound(colours.begin(), colours.end(), c) - colours.begin());
            } else {
                row[3 * x] = char(qBlue(c));
                row[3 * x + 1] = char(qGreen(c));
                row[3 * x + 2] = char(qRed(c));
            }
        }
        out.append(row);
    }
    return out;
}

bool WriteBmp(const QImage& image, const QString& path)
{
    return WriteFileBytes(path, EncodeBmp(image));
}

QByteArray EncodeIco(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // One bit per pixel, padded to 32 bits: 32 pixels need 4 bytes a row, so a 32 x 32 icon has
    // dibSize 40 + 4096 + 128 = 4264.
    const int maskStride = ((w + 31) / 32) * 4;
    const int dibSize = 40 + w * h * 4 + maskStride * h;

    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, 1); // one image
    // The size fields are single bytes, and 0 stands for 256.
    out.append(char(w >= 256 ? 0 : w));
    out.append(char(h >= 256 ? 0 : h));
    out.append(char(0)); // no palette
    out.append(char(0));
    put16(out, 1);  // planes
    put16(out, 32); // bits
    put32(out, quint32(dibSize));
    put32(out, 6 + 16);

    // An icon's header counts the colour rows and the mask rows together, hence twice the height.
    putInfoHeader(out, w, 2 * h, 32, 0, w * h * 4 + maskStride * h);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            out.append(char(qAlpha(line[x])));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray mask(maskStride, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // A set bit means transparent, with the leftmost pixel in the highest bit: x = 10 sets
            // 0x20 in byte 1.
            if (qAlpha(line[x]) < 128)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(mask);
    }
    return out;
}

} // namespace ombrix::disc
