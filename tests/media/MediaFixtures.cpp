/*
 * Builds the sound and video files the media tests play and gives them helpers for waiting and for
 * recording events. The first call to mediaFiles() makes the whole set, and later calls return the
 * same paths. Sounds and damaged files are written byte by byte into a temporary folder that goes
 * away with the process, while the two videos come from the ffmpeg tool and stay in a folder
 * shared between runs. A step that cannot make its file mostly throws, so the test asking for it
 * fails there. waitUntil drives the Qt event loop, which queued player notices need in order to
 * reach an EventLog.
 */
#include "MediaFixtures.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

namespace ombrix::test {

namespace {

// Runs the tool and blocks for up to 60 s. waitForFinished also returns false when the program
// could not be started, so a machine without ffmpeg ends in the same exception as a failed
// conversion.
void ffmpeg(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), QStringList{"-y", "-loglevel", "error"} + args);
    bool done = p.waitForFinished(60000);
    if (!done || p.exitCode() != 0)
        throw std::runtime_error("ffmpeg failed: " + p.readAllStandardError().toStdString());
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
}

// Renames the picture codec of an AVI in both places the format names it.
void renameAviVideoCodec(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read avi");
    QByteArray data = in.readAll();
    // Each stream has its own "strh" header. A chunk starts with a 4-byte name and a 4-byte size,
    // so the stream type sits 8 bytes in; the loop skips the sound stream's header until it reads
    // "vids".
    int strh = data.indexOf("strh");
    while (strh >= 0 && data.mid(strh + 8, 4) != "vids")
        strh = data.indexOf("strh", strh + 4);
    // Searching on from the video's own header finds that stream's format chunk and not the one of
    // another stream.
    int strf = strh < 0 ? -1 : int(data.indexOf("strf", strh));
    if (strh < 0 || strf < 0)
        throw std::runtime_error("no video stream header");
    // The new name is 4 bytes like the old one, so every chunk size and offset in the file stays
    // true. The handler follows the type at 8 + 4 = 12.
    data.replace(strh + 12, 4, "ZZZZ");     // fccHandler
    data.replace(strf + 8 + 16, 4, "ZZZZ"); // BITMAPINFOHEADER.biCompression
    writeBytes(to, data);
}

// Videos take the ffmpeg tool a while: made once per build tree and shared by the test
// processes; a process that loses the race to make one throws its copy away.
QString cachedVideo(const char* name, QStringList args)
{
    const QDir dir(QStringLiteral(OMBRIX_MEDIA_FIXTURES));
    // An existing file is returned without a look at args. After a change to the ffmpeg arguments
    // the old file must be deleted from the folder, or the tests go on using it.
    const QString final = dir.filePath(QString::fromLatin1(name));
    if (QFile::exists(final))
        return final;
    dir.mkpath(QStringLiteral("."));
    // The process id keeps parallel test processes from writing to one file. The real name stays
    // at the end because ffmpeg picks the AVI format from the extension.
    const QString part =
        dir.filePath(QStringLiteral("part-%1-").arg(QCoreApplication::applicationPid()) + name);
    ffmpeg(args << part);
    // QFile::rename does not overwrite, so it fails when another process was first. Renaming only
    // a finished file also means that no process finds a half-written video under the final name.
    if (!QFile::rename(part, final))
        QFile::remove(part);
    return final;
}

MediaFiles makeFiles()
{
    // Static, so the folder lasts until the process exits; a local one would delete the files as
    // soon as this function returned.
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    auto at = [](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    MediaFiles m;
    m.tone500 = at("tone500.wav");
    writeToneWav(m.tone500, 22050, 1, 0.5, 440);
    m.tone1000 = at("tone1000.wav");
    writeToneWav(m.tone1000, 44100, 2, 1.0, 880);
    m.blip = at("blip.wav");
    writeToneWav(m.blip, 22050, 1, 0.01, 1000);
    m.truncated = at("truncated.wav");
    // The header claims 22050 * 2 = 44100 bytes, one second of mono 16-bit sound, but 0.2 s gives
    // only 4410 frames, or 8820 bytes.
    writeToneWav(m.truncated, 22050, 1, 0.2, 440, 22050 * 2);
    m.empty = at("empty.wav");
    writeBytes(m.empty, {});
    m.garbage = at("garbage.mpg");
    writeBytes(m.garbage,
               QByteArray("This is a plain text note, not a video at all.\n").repeated(40));
    m.badCodec = at("badcodec.wav");
    {
        writeToneWav(m.badCodec, 22050, 1, 0.5, 440);
        QFile f(m.badCodec);
        f.open(QIODevice::ReadWrite);
        // The format tag follows the 12-byte RIFF header and the 8-byte head of the "fmt " chunk.
        // WAV numbers are little-endian, so the low byte 34 goes first.
        f.seek(20);
        f.write(QByteArray::fromHex("3412")); // format tag 0x1234
    }
    m.mpeg = cachedVideo("video.mpg", {"-f", "lavfi", "-i", "testsrc=size=352x240:rate=25", "-f",
                                       "lavfi", "-i", "sine=frequency=660:sample_rate=44100", "-t",
                                       "2", "-c:v", "mpeg1video", "-c:a", "mp2", "-f", "mpeg"});
    m.avi = cachedVideo("video.avi", {"-f", "lavfi", "-i", "color=c=0x2060C0:size=160x120:rate=15",
                                      "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050",
                                      "-t", "1", "-c:v", "msvideo1", "-c:a", "pcm_s16le"});
    m.aviNoVideoCodec = at("novideocodec.avi");
    // Needs m.avi to exist already. The changed copy goes to the temporary folder, leaving the
    // shared video as it was.
    renameAviVideoCodec(m.avi, m.aviNoVideoCodec);
    m.missing = at("no-such-file.wav");
    return m;
}

} // namespace

const MediaFiles& mediaFiles()
{
    // Made on the first call. If makeFiles throws, the variable stays uninitialised and the next
    // call tries again.
    static const MediaFiles files = makeFiles();
    return files;
}

// Any negative dataBytesClaimed, such as the default, means the true size; 0 is a claim like any
// other. The claim changes only the header: 0.5 s at 22050 Hz mono still writes 11025 frames, or
// 22050 bytes.
void writeToneWav(const QString& path, int rate, int channels, double seconds, double hz,
                  qint64 dataBytesClaimed)
{
    const int frames = int(std::lround(rate * seconds));
    QByteArray pcm;
    QDataStream s(&pcm, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < frames; ++i) {
        auto v = qint16(std::lround(12000 * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c)
            s << v;
    }
    const quint32 dataSize =
        dataBytesClaimed >= 0 ? quint32(dataBytesClaimed) : quint32(pcm.size());
    QByteArray wav;
    QDataStream w(&wav, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, and WAV needs the low byte first. The
    // chunk names go through writeRawData because it adds no length in front of them.
    w.setByteOrder(QDataStream::LittleEndian);
    w.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's head make 36, plus the samples.
    w << quint32(36 + dataSize);
    w.writeRawData("WAVEfmt ", 8);
    w << quint32(16) << quint16(1) << quint16(channels) << quint32(rate)
      << quint32(rate * channels * 2) << quint16(channels * 2) << quint16(16);
    w.writeRawData("data", 4);
    w << dataSize;
    wav += pcm;
    writeBytes(path, wav);
}

// The condition is tested before the clock, so one that already holds returns true without running
// any event, and one that comes true during the last pass still counts. The short sleep keeps the
// loop from using a whole core.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

// One handler fills the three lists together, so the same index in each describes the same event.
// A source of any other type is connected to nothing and leaves them empty. Passing this as the
// context ends the connection when the log is destroyed.
EventLog::EventLog(QObject* source)
{
    auto record = [this](const QString&, const QString& op, const QString& file, bool wait) {
        ops << op;
        files << file;
        waits << wait;
    };
    if (auto* p = qobject_cast<MediaPlayer*>(source))
        connect(p, &MediaPlayer::mediaEvent, this, record);
    else if (auto* s = qobject_cast<SimpleSound*>(source))
        connect(s, &SimpleSound::mediaEvent, this, record);
}

} // namespace ombrix::test
