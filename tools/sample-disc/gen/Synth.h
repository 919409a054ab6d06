#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace ombrix::disc {

// Sound synthesis for the disc. Only additions and multiplications of doubles take part
// (no library maths), so the samples are the same on every machine.
namespace Synth {

double Sine(double cycles); // sin(2 pi cycles)

// A spoken-sounding phrase of syllables, different for every seed; a few seconds long.
std::vector<double> Phrase(quint32 seed, int rate);
// A loop of `bars` bars at 120 beats a minute (2 s a bar), seamless end to start.
std::vector<double> Music(quint32 seed, int rate, int bars);
// Short click for button presses.
std::vector<double> Click(int rate);
std::vector<double> Chime(int rate);

quint32 Seed(const QString& name);

} // namespace Synth

// PCM WAV files, mono. 8-bit samples are unsigned, 16-bit signed.
QByteArray EncodeWav(const std::vector<double>& samples, int rate, int bits);
// Interleaved signed 16-bit samples, for the video encoders.
std::vector<qint16> ToPcm16(const std::vector<double>& samples);

} // namespace ombrix::disc
