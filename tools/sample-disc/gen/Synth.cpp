/*
 * Builds sounds as vectors of doubles, nominally -1 to 1, and turns them into WAV bytes or 16-bit
 * samples. Sine is the one oscillator: voices, notes and effects add up its waves with their own
 * phases and envelopes. Phrase and Music draw their choices from an Lcg started by the seed, so
 * the order of the draws is part of the result, and an added or moved draw changes everything
 * after it. Both finish by scaling to a fixed peak, because their summed waves can exceed 1 and
 * the encoders clip there.
 */
#include "gen/Synth.h"

#include <algorithm>

namespace ombrix::disc {

namespace Synth {

namespace {

constexpr double Pi = 3.14159265358979323846;

// A small deterministic generator (no library randomness).
struct Lcg {
    quint32 state;
    quint32 next()
    {
        // Unsigned arithmetic wraps at 32 bits, which serves as the modulus of the generator.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so the lowest eight are
        // dropped; the result is below 2^24 and fits an int.
        return state >> 8;
    }
    // Gives 0 to n - 1; n must be positive.
    int below(int n) { return int(next() % quint32(n)); }
    // Both ends can occur: 0 gives 0.0 and 65535 gives 1.0.
    double unit() { return double(next() & 0xFFFF) / 65535.0; }
};

double floorOf(double v)
{
    // The cast cuts towards zero, so negative fractions need one less: -1.5 becomes -1, which is
    // above it, and the result is -2.
    const auto i = static_cast<long long>(v);
    return double(v < double(i) ? i - 1 : i);
}

// Note number (69 = A 440 Hz) to frequency, by twelfth roots taken from a table.
double noteHz(int note)
{
    static const double semitone[12] = {1.0,
                                        1.0594630943592953,
                                        1.122462048309373,
                                        1.189207115002721,
                                        1.2599210498948732,
                                        1.3348398541700344,
                                        1.4142135623730951,
                                        1.4983070768766815,
                                        1.5874010519681994,
                                        1.681792830507429,
                                        1.7817974362806785,
                                        1.8877486253633868};
    int octave = 0;
    int n = note - 69;
    // C++ division and remainder cut towards zero, so a negative n would index before the table.
    // Note 45 starts at n = -24 and ends at n = 0, octave -2, which gives 440 / 4 = 110 Hz.
    while (n < 0) {
        n += 12;
        --octave;
    }
    octave += n / 12;
    double f = 440.0 * semitone[n % 12];
    for (; octave > 0; --octave)
        f *= 2;
    for (; octave < 0; ++octave)
        f /= 2;
    return f;
}

// Scales so that the largest absolute value becomes peak. A silent or empty buffer is left alone,
// which avoids a division by zero.
void normalise(std::vector<double>& s, double peak)
{
    double m = 0;
    for (double v : s)
        m = std::max(m, v < 0 ? -v : v);
    if (m > 0) {
        for (double& v : s)
            v = v * peak / m;
    }
}

} // namespace

double Sine(double cycles)
{
    double x = cycles - floorOf(cycles); // 0..1
    // to -pi..pi
    x = (x - 0.5) * 2 * Pi;
    // sin(x) for x in -pi..pi, folded to -pi/2..pi/2
    double sign = -1; // sin(x - pi) = -sin(x)
    // Folding uses sin(pi - x) = sin(x) to keep the argument small, where the short series below
    // is accurate.
    if (x > Pi / 2)
        x = Pi - x;
    else if (x < -Pi / 2)
        x = -Pi - x;
    const double x2 = x * x;
    // The Taylor series up to x^11 in nested form; at pi/2 the error is about 6e-8. For cycles =
    // 0.25, x is -pi/2, the series gives -1 and the sign turns it into 1.
    const double s =
        x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110)))));
    return sign * s;
}

quint32 Seed(const QString& name)
{
    quint32 h = 2166136261u;
    for (const QChar c : name) {
        // Xor before multiply, one UTF-16 unit at a time, so the order of the characters counts.
        // An empty name returns the starting constant.
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

std::vector<double> Phrase(quint32 seed, int rate)
{
    struct Vowel {
        double f1, f2;
    };
    static const Vowel vowels[5] = {{800, 1200}, {300, 2300}, {350, 1300}, {500, 1900}, {500, 900}};
    Lcg rng{seed | 1u};
    // 9 to 16 syllables of 180 to 239 ms, with 200 ms of silence at each end: about 2 to 4.2
    // seconds in all.
    const int syllables = 9 + rng.below(8);
    const int syllableLength = rate * (180 + rng.below(60)) / 1000;
    const double baseF0 = 170 + rng.below(70);
    const int pause = rate / 5;
    std::vector<double> out(size_t(syllables * syllableLength + 2 * pause), 0.0);

    // Indexed by harmonic, with slot 0 unused. The phases carry over from one syllable to the
    // next; the bound k < 40 below must match the size.
    double phase[40] = {};
    for (int s = 0; s < syllables; ++s) {
        const Vowel v = vowels[rng.below(5)];
        const bool consonant = rng.below(3) != 0;
        // The pitch sinks over the phrase from 1.1 towards 0.85 of baseF0, with a small random
        // offset for each syllable and a glide inside it.
        const double f0Start = baseF0 * (1.1 - 0.25 * s / syllables) + rng.below(30) - 15;
        const double f0End = f0Start + rng.below(40) - 20;
        const int start = pause + s * syllableLength;
        for (int i = 0; i < syllableLength; ++i) {
            const double t = double(i) / syllableLength;
            const double f0 = f0Start + (f0End - f0Start) * t;
            // The level rises over the first 12% and falls over the last quarter, so syllables
            // meet near silence and do not click.
            double env = 1;
            if (t < 0.12)
                env = t / 0.12;
            else if (t > 0.75)
                env = (1 - t) / 0.25;
            double sample = 0;
            // Harmonics stop below 3800 Hz, which stays under half of an 11025 Hz rate and so
            // avoids aliasing. At f0 = 170 the last one is k = 22, at 3740 Hz.
            for (int k = 1; k < 40 && k * f0 < 3800; ++k) {
                const double f = k * f0;
                const double d1 = (f - v.f1) / 130;
                const double d2 = (f - v.f2) / 200;
                // Two resonance peaks shape the vowel: full gain at f1 and half gain at f2. The
                // first falls to half at 130 Hz from its centre, the second at 200 Hz.
                const double gain = 1 / (1 + d1 * d1) + 0.5 / (1 + d2 * d2);
                // The pitch glides, so the phase is summed step by step; f * i / rate would bend
                // the pitch wrongly.
                phase[k] += f / rate;
                phase[k] -= floorOf(phase[k]);
                sample += gain * Sine(phase[k]);
            }
            // A fading burst of noise over the first tenth stands for the consonant.
            if (consonant && t < 0.1)
                sample += (rng.unit() - 0.5) * 2.5 * (1 - t / 0.1);
            out[size_t(start + i)] = sample * env;
        }
    }
    normalise(out, 0.85);
    return out;
}

std::vector<double> Music(quint32 seed, int rate, int bars)
{
    Lcg rng{seed | 1u};
    const int beat = rate / 2; // 120 beats a minute
    const int length = bars * 4 * beat;
    std::vector<double> out(size_t(length), 0.0);
    // Scale degrees counted from 0, one for each bar; longer pieces repeat the row.
    static const int progressions[4][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {5, 3, 0, 4}, {0, 4, 5, 3}};
    static const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
    const int root = 57 + rng.below(7); // A3..D#4
    const int* progression = progressions[rng.below(4)];

    // Mixes one note into out. It rises in the first 5% and fades to nothing at its end, and
    // samples past the end of the buffer are cut.
    auto addNote = [&](int startSample, int samples, double hz, double level, int harmonics) {
        double ph = 0;
        for (int i = 0; i < samples && startSample + i < length; ++i) {
            const double t = double(i) / samples;
            const double env = (t < 0.05 ? t / 0.05 : 1.0) * (1 - t) * (1 - t);
            ph += hz / rate;
            ph -= floorOf(ph);
            double v = 0;
            // ph wraps at whole cycles and h is whole, so the wrap causes no jump in the
            // overtones.
            for (int h = 1; h <= harmonics; ++h)
                v += Sine(ph * h) / h;
            out[size_t(startSample + i)] += level * env * v;
        }
    };

    for (int bar = 0; bar < bars; ++bar) {
        const int degree = progression[bar % 4];
        const int chordRoot = root + scale[degree];
        const int barStart = bar * 4 * beat;
        // bass on every beat, chord on beats 1 and 3
        for (int b = 0; b < 4; ++b)
            addNote(barStart + b * beat, beat, noteHz(chordRoot - 12), 0.5, 3);
        for (int b = 0; b < 4; b += 2) {
            for (int third = 0; third < 3; ++third) {
                // Stacked thirds make the chord: degree 5 gives d = 5, 7, 9, which are 9, 12 and
                // 16 semitones above root, as d / 7 adds the octave.
                const int d = degree + 2 * third;
                const int note = root + scale[d % 7] + 12 * (d / 7);
                addNote(barStart + b * beat, 2 * beat, noteHz(note), 0.18, 1);
            }
        }
        // melody in eighths
        for (int e = 0; e < 8; ++e) {
            // About one eighth in five is a rest.
            if (rng.below(5) == 0)
                continue;
            const int d = degree + rng.below(5);
            const int note = root + 12 + scale[d % 7] + 12 * (d / 7);
            addNote(barStart + e * beat / 2, beat / 2, noteHz(note), 0.3, 2);
        }
    }
    normalise(out, 0.8);
    return out;
}

std::vector<double> Click(int rate)
{
    const int n = rate * 70 / 1000;
    std::vector<double> out(static_cast<size_t>(n));
    double ph = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        // The tone slides from 1500 down to 1000 Hz, so its phase is summed; Sine takes the
        // fraction itself.
        ph += (1500 - 500 * t) / rate;
        out[size_t(i)] = 0.8 * (1 - t) * Sine(ph);
    }
    return out;
}

std::vector<double> Chime(int rate)
{
    const int n = rate * 400 / 1000;
    std::vector<double> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        // At 11025 Hz the switch falls on sample 2205, where both tones have completed whole
        // cycles (176 and 132), so the wave does not jump.
        const double f = i < n / 2 ? 880 : 660;
        out[size_t(i)] = 0.7 * (1 - t) * Sine(f * i / rate);
    }
    return out;
}

} // namespace Synth

// bits must be 8 or 16: every value other than 8 takes the 16-bit branch. Numbers are written low
// byte first, as WAV requires.
QByteArray EncodeWav(const std::vector<double>& samples, int rate, int bits)
{
    const int bytesPerSample = bits / 8;
    const quint32 dataSize = quint32(samples.size()) * quint32(bytesPerSample);
    QByteArray out;
    auto put16 = [&out](quint16 v) {
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    };
    auto put32 = [&out](quint32 v) {
        for (int i = 0; i < 4; ++i)
            out.append(char((v >> (8 * i)) & 0xFF));
    };
    out.append("RIFF");
    // This size counts what follows the first 8 bytes, including the pad byte: 1001 data bytes
    // give 36 + 1001 + 1 = 1038. The data chunk's own size leaves the pad out.
    put32(36 + dataSize + (dataSize & 1));
    out.append("WAVE");
    out.append("fmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(quint32(rate));
    put32(quint32(rate * bytesPerSample));
    put16(quint16(bytesPerSample));
    put16(quint16(bits));
    out.append("data");
    put32(dataSize);
    for (double v : samples) {
        const double c = std::max(-1.0, std::min(1.0, v));
        if (bits == 8) {
            // Maps -1 to 1, 0 to 128 and 1 to 255.
            out.append(char(quint8(int(128.5 + c * 127))));
        } else {
            // The cast cuts towards zero, so half is added away from zero to round; full scale is
            // 32767 on both sides.
            const auto s = qint16(c < 0 ? int(c * 32767 - 0.5) : int(c * 32767 + 0.5));
            put16(quint16(s));
        }
    }
    if (dataSize & 1)
        out.append(char(0));
    return out;
}

std::vector<qint16> ToPcm16(const std::vector<double>& samples)
{
    std::vector<qint16> out;
    out.reserve(samples.size());
    for (double v : samples) {
        // Same clamp and rounding as the 16-bit branch of EncodeWav; keep the two alike.
        const double c = std::max(-1.0, std::min(1.0, v));
        out.push_back(qint16(c < 0 ? int(c * 32767 - 0.5) : int(c * 32767 + 0.5)));
    }
    return out;
}

} // namespace ombrix::disc
