#pragma once
// A small disc written by a test: the few pictures, sounds and records it needs.

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace ombrix::test {

// The one QApplication of a test program, offscreen unless the environment says otherwise.
inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "ombrix-test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// 8 kHz, 8-bit mono PCM of the given length.
inline QByteArray WaveBytes(int ms)
{
    const quint32 rate = 8000;
    const quint32 samples = rate * static_cast<quint32>(ms) / 1000;
    QByteArray b;
    auto u32 = [&b](quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    auto u16 = [&b](quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    };
    b.append("RIFF");
    u32(36 + samples);
    b.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    b.append("data");
    u32(samples);
    b.append(QByteArray(static_cast<int>(samples), char(0x80)));
    return b;
}

class TestDisc {
public:
    TestDisc() { dir_.setAutoRemove(true); }

    QString root() const { return dir_.path(); }

    // path relative to the root, forward slashes.
    QString write(const QString& rel, const QByteArray& bytes)
    {
        const QString full = QDir(root()).filePath(rel);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile f(full);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return full;
    }
    void wave(const QString& rel, int ms) { write(rel, WaveBytes(ms)); }
    void picture(const QString& rel, int w, int h, QColor color = Qt::darkBlue)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(color);
        const QString full = QDir(root()).filePath(rel);
        QDir().mkpath(QFileInfo(full).absolutePath());
        img.save(full, "BMP");
    }
    // A strip whose cells each have their own colour, so a cell can be recognised.
    void strip(const QString& rel, int rows, int cols, int cellW = 20, int cellH = 10)
    {
        QImage img(cols * cellW, rows * cellH, QImage::Format_RGB32);
        for (int n = 0; n < rows * cols; ++n) {
            const QColor c = QColor::fromHsv((n * 47) % 360, 200, 100 + 10 * n);
            for (int y = 0; y < cellH; ++y)
                for (int x = 0; x < cellW; ++x)
                    img.setPixelColor((n % cols) * cellW + x, (n / cols) * cellH + y, c);
        }
        const QString full = QDir(root()).filePath(rel);
        QDir().mkpath(QFileInfo(full).absolutePath());
        img.save(full, "BMP");
    }
    void icon()
    {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(Qt::red);
        const QString full = QDir(root()).filePath(QStringLiteral("exe/icon1.ico"));
        QDir().mkpath(QFileInfo(full).absolutePath());
        img.save(full, "ICO");
    }
    void remove(const QString& rel) { QFile::remove(QDir(root()).filePath(rel)); }

    // What the launcher, the sound window and the main menu need, with spellings of mixed
    // case as real discs have them.
    void menuSet()
    {
        icon();
        picture(QStringLiteral("parts/menu/open_b.bmp"), 323, 241);
        picture(QStringLiteral("parts/menu/MENU_B1.BMP"), 640, 480);
        picture(QStringLiteral("parts/menu/end.bmp"), 640, 480, Qt::darkGreen);
        strip(QStringLiteral("parts/menu/icon_p1.bmp"), 1, 3);
        strip(QStringLiteral("parts/menu/icon_p2.bmp"), 2, 2);
        strip(QStringLiteral("parts/menu/menu_p1.bmp"), 3, 1);
        strip(QStringLiteral("parts/menu/menu_p2.bmp"), 1, 5);
        wave(QStringLiteral("parts/WAV/pi.wav"), 250);
        wave(QStringLiteral("parts/WAV/se1.wav"), 400);
        wave(QStringLiteral("parts/WAV/file01.wav"), 3000);
        wave(QStringLiteral("parts/WAV/file31.wav"), 1500);
        wave(QStringLiteral("parts/WAV/bgm1.wav"), 5000);
    }

    // n index records of 157 bytes (blank but for the line end).
    void indexFile(const QString& name, int n)
    {
        QByteArray rec(157, ' ');
        rec[155] = '\r';
        rec[156] = '\n';
        write(QStringLiteral("db/") + name, rec.repeated(n));
    }

private:
    QTemporaryDir dir_;
};

} // namespace ombrix::test
