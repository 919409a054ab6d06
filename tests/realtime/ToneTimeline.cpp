// Says which of a set of pure tones sound when in a recording: ombrix_tone_timeline REC.wav HZ...
//
// Reads a 16-bit PCM wave file (any rate, channels mixed down) and prints, every 10 ms, the
// level and the tones heard in the 20 ms around that moment, then every 5 ms the level alone,
// fine enough to find a gap of a few milliseconds:
//   w MS RMS TONE:AMPLITUDE ...   (TONE: index of its frequency on the command line)
//   b MS RMS
// Amplitudes are in sample units (full scale 32767); a tone is listed from 1/40 of full scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct Recording {
    int rate = 0;
    std::vector<float> samples;
};

uint32_t le32(const unsigned char* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

bool readWave(const char* path, Recording& rec)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
        std::memcmp(bytes.data() + 8, "WAVE", 4))
        return false;
    int channels = 0, bits = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        size_t size = le32(chunk + 4);
        size_t body = pos + 8;
        if (!std::memcmp(chunk, "fmt ", 4) && body + 16 <= bytes.size()) {
            channels = bytes[body + 2] | bytes[body + 3] << 8;
            rec.rate = int(le32(&bytes[body + 4]));
            bits = bytes[body + 14] | bytes[body + 15] << 8;
        } else if (!std::memcmp(chunk, "data", 4)) {
            // A recorder stopped by a signal may leave the length unwritten: take what is there.
            if (size == 0 || size > bytes.size() - body)
                size = bytes.size() - body;
            if (bits != 16 || channels < 1 || rec.rate <= 0)
                return false;
            const size_t frames = size / (2 * size_t(channels));
            rec.samples.resize(frames);
            for (size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const unsigned char* s = &bytes[body + (f * channels + c) * 2];
                    sum += float(int16_t(s[0] | s[1] << 8));
                }
                rec.samples[f] = sum / float(channels);
            }
            return true;
        }
        pos = body + size + (size & 1);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: ombrix_tone_timeline REC.wav HZ...\n");
        return 2;
    }
    Recording rec;
    if (!readWave(argv[1], rec)) {
        std::fprintf(stderr, "cannot read %s as 16-bit PCM wave\n", argv[1]);
        return 1;
    }
    std::vector<double> tones;
    for (int i = 2; i < argc; ++i)
        tones.push_back(std::atof(argv[i]));

    const size_t window = size_t(rec.rate) / 50; // 20 ms
    const size_t hop = size_t(rec.rate) / 100;   // 10 ms
    std::vector<float> hann(window);
    for (size_t i = 0; i < window; ++i)
        hann[i] = float(0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(window - 1)));
    const double listed = 32767.0 / 40;
    for (size_t start = 0; start + window <= rec.samples.size(); start += hop) {
        const float* x = &rec.samples[start];
        double energy = 0;
        for (size_t i = 0; i < window; ++i)
            energy += double(x[i]) * x[i];
        std::printf("w %zu %.0f", (start + window / 2) * 1000 / size_t(rec.rate),
                    std::sqrt(energy / double(window)));
        if (energy > 0) {
            for (size_t t = 0; t < tones.size(); ++t) {
                // Goertzel at the tone's own frequency; a Hann window keeps tones 120 Hz
                // apart from showing in each other's bins.
                const double k = 2 * std::cos(2 * M_PI * tones[t] / rec.rate);
                double s1 = 0, s2 = 0;
                for (size_t i = 0; i < window; ++i) {
                    const double s0 = double(x[i]) * hann[i] + k * s1 - s2;
                    s2 = s1;
                    s1 = s0;
                }
                const double magnitude = std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2));
                const double amplitude = 4 * magnitude / double(window); // Hann's gain is 1/2
                if (amplitude >= listed)
                    std::printf(" %zu:%.0f", t, amplitude);
            }
        }
        std::printf("\n");
    }
    const size_t block = size_t(rec.rate) / 200; // 5 ms
    for (size_t start = 0; start + block <= rec.samples.size(); start += block) {
        double energy = 0;
        for (size_t i = 0; i < block; ++i)
            energy += double(rec.samples[start + i]) * rec.samples[start + i];
        std::printf("b %zu %.0f\n", start * 1000 / size_t(rec.rate),
                    std::sqrt(energy / double(block)));
    }
    return 0;
}
