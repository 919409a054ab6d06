/*
 * Each clip is synthesised as samples in memory, packed as WAV and written out. Narration and
 * music are seeded from the file's own name, so a name gives the same sound on every run.
 * NarrationNames and MusicNames supply both the seeds and the file names.
 */
#include "gen/Sounds.h"

#include "gen/Files.h"
#include "gen/Synth.h"

namespace ombrix::disc {

namespace {
constexpr int NarrationRate = 11025;
constexpr int MusicRate = 11025;
} // namespace

QStringList NarrationNames()
{
    QStringList names;
    for (int i = 1; i <= 31; ++i)
        names << QStringLiteral("file%1").arg(i, 2, 10, QLatin1Char('0'));
    names << QStringLiteral("file05b") << QStringLiteral("file06a");
    return names;
}

QStringList MusicNames()
{
    return {QStringLiteral("bgm1"), QStringLiteral("bgm2"), QStringLiteral("bgm3"),
            QStringLiteral("bgm4b")};
}

void WriteSounds(const QString& root)
{
    const QString dir = root + QStringLiteral("/parts/WAV/");
    for (const QString& name : NarrationNames())
        WriteFileBytes(
            dir + name + QStringLiteral(".wav"),
            EncodeWav(Synth::Phrase(Synth::Seed(name), NarrationRate), NarrationRate, 8));
    // The rate goes to both the synthesiser and the header; if they differed, pitch and length
    // would shift.
    for (const QString& name : MusicNames())
        WriteFileBytes(dir + name + QStringLiteral(".wav"),
                       EncodeWav(Synth::Music(Synth::Seed(name), MusicRate, 4), MusicRate, 16));
    WriteFileBytes(dir + QStringLiteral("pi.wav"), EncodeWav(Synth::Click(22050), 22050, 16));
    WriteFileBytes(dir + QStringLiteral("se1.wav"), EncodeWav(Synth::Chime(11025), 11025, 8));
}

} // namespace ombrix::disc
