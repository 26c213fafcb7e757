/*
 * Builds sounds by adding voices into a Buffer of float samples and then treating the buffer as a
 * whole. Marimba and Bell describe a note as a set of partials for Strike, while Bass, Pad and
 * Knock run their own loops; each turns seconds into sample positions and mixes in through
 * Buffer::Add, so voices may overlap freely. Reverb, Normalise and FadeOut then rewrite the
 * samples in place, so they act only on voices added before them.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Raised-cosine rise from 0 to 1 over `length` seconds.
double Rise(double t, double length) {
    // Also keeps a zero length from dividing by zero: the rise is then complete at once.
    if (length <= 0 || t >= length) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * t / length);
}

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(unsigned seed) : _state(seed * 2654435761u + 1u) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 0 to 16777215, which the division maps to 0 to 2. The low
        // bits of such a generator repeat after short periods, so the high ones are used.
        return static_cast<float>(static_cast<double>(_state >> 8) / 8388607.5 - 1.0);
    }

private:
    uint32_t _state;
};

// A delay line that feeds back into itself: the input returns after length samples and again every
// length samples, weaker by feedback each time. The one-pole filter in the loop takes more treble
// off with each round. The length must not be zero, because the position is taken modulo the
// buffer size.
class Comb {
public:
    Comb(size_t length, float feedback, float damp) : _buffer(length, 0.0f), _feedback(feedback), _damp(damp) {}
    float Process(float input) {
        const float out = _buffer[_pos];
        _filtered = out * (1.0f - _damp) + _filtered * _damp;
        _buffer[_pos] = input + _filtered * _feedback;
        _pos = (_pos + 1) % _buffer.size();
        return out;
    }

private:
    std::vector<float> _buffer;
    size_t _pos = 0;
    float _filtered = 0;
    float _feedback;
    float _damp;
};

// Thickens the echoes: a single 1 comes out as -1 at once, then 1, 0.5, 0.25 and so on, each
// length samples apart.
class Allpass {
public:
    explicit Allpass(size_t length) : _buffer(length, 0.0f) {}
    float Process(float input) {
        const float delayed = _buffer[_pos];
        _buffer[_pos] = input + delayed * 0.5f;
        _pos = (_pos + 1) % _buffer.size();
        return delayed - input;
    }

private:
    std::vector<float> _buffer;
    size_t _pos = 0;
};

}  // namespace

// ToIndex reads _rate, so the class must declare _rate before _samples; members are initialised in
// declaration order, whatever the order here.
Buffer::Buffer(double seconds, bool loops, int sampleRate)
    : _rate(sampleRate), _samples(static_cast<size_t>(ToIndex(seconds)), 0.0f), _loops(loops) {}

long Buffer::ToIndex(double seconds) const { return std::lround(seconds * _rate); }

// In a loop, sound that runs past the end comes back at the start, which hides the seam: with 1000
// samples, index 1005 lands on 5. The remainder of a negative index is negative in C++, so -3
// needs n added to become 997. Without looping, samples outside the buffer are dropped.
void Buffer::Add(long index, float value) {
    const long n = static_cast<long>(_samples.size());
    if (_loops) {
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    _samples[static_cast<size_t>(index)] += value;
}

// Note 69 is 440 Hz and twelve notes make an octave, so 81 gives 880. Fractions of a note work
// too.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void Strike(Buffer& out, double start, double freq, double level, const std::vector<Partial>& partials,
            double attack, double glide) {
    const double rate = out.sampleRate();
    double longest = 0;
    for (const Partial& p : partials) longest = std::max(longest, p.decay);
    // Until the slowest partial is 60 dB down; the last 20 ms fade so nothing is cut off hard.
    const long length = out.ToIndex(std::min(longest * 6.9, 8.0));
    const long fade = out.ToIndex(0.02);
    const long first = out.ToIndex(start);
    std::vector<double> phase(partials.size(), 0.0);
    std::vector<double> gain(partials.size());
    std::vector<double> fall(partials.size());
    for (size_t k = 0; k < partials.size(); ++k) {
        gain[k] = partials[k].level;
        // The factor per sample that shrinks a partial to 1/e after decay seconds, which must be
        // above zero. Multiplying by it saves an exp for each sample.
        fall[k] = std::exp(-1.0 / (partials[k].decay * rate));
    }
    for (long i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The pitch starts at freq * glide and settles on freq within 60 ms; a glide of 2 starts
        // an octave high.
        const double bend = glide == 1.0 ? 1.0 : std::pow(glide, 1.0 - Rise(t, 0.06));
        double sample = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            const double f = freq * bend * partials[k].ratio;
            // Partials close to half the sample rate are left out, as they would fold back as
            // false tones. Their phase and gain still advance, so one that glides down into range
            // joins in step.
            if (f < rate * 0.45) sample += gain[k] * std::sin(phase[k]);
            phase[k] += 2.0 * kPi * f / rate;
            gain[k] *= fall[k];
        }
        double env = Rise(t, attack);
        if (i > length - fade) env *= static_cast<double>(length - i) / static_cast<double>(fade);
        out.Add(first + i, static_cast<float>(level * env * sample));
    }
}

void Marimba(Buffer& out, double start, double freq, double level) {
    // Low bars ring longer than high ones.
    const double ring = std::clamp(0.5 * std::sqrt(440.0 / freq), 0.12, 1.1);
    Strike(out, start, freq, level,
           {{1.0, 1.0, ring}, {3.93, 0.18, ring * 0.22}, {9.2, 0.04, ring * 0.07}, {2.0, 0.05, ring * 0.4}}, 0.002);
    // Seeding with the frequency gives the same note the same click on every run.
    Knock(out, start, level * 0.05, 0.012, 0.6, static_cast<unsigned>(freq));
}

// At 523 Hz the lowest partial decays with 1.5 s, which asks Strike for 10.35 s, so its limit of 8
// s ends the note.
void Bell(Buffer& out, double start, double freq, double level) {
    const double ring = std::clamp(std::sqrt(523.0 / freq), 0.5, 1.6);
    Strike(out, start, freq, level,
           {{1.0, 1.0, 1.5 * ring},
            {2.0, 0.28, 0.9 * ring},
            {2.76, 0.18, 0.5 * ring},
            {4.07, 0.08, 0.3 * ring},
            {5.43, 0.04, 0.2 * ring}},
           0.004);
}

void Bass(Buffer& out, double start, double freq, double level, double length) {
    const double rate = out.sampleRate();
    const long n = out.ToIndex(length);
    const long first = out.ToIndex(start);
    // At most half the note, so a short one keeps its attack: 0.3 s gets a release of 0.15 s.
    const long release = out.ToIndex(std::min(0.25, length * 0.5));
    const double tau = length / 2.5;
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double env = Rise(t, 0.02) * std::exp(-t / tau);
        if (i > n - release) env *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(n - i) / static_cast<double>(release));
        const double s = std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
        phase += 2.0 * kPi * freq / rate;
        out.Add(first + i, static_cast<float>(level * env * s));
    }
}

// Sounds for release seconds beyond length. In a looping buffer that tail wraps round and overlaps
// the start.
void Pad(Buffer& out, double start, double freq, double level, double length) {
    const double rate = out.sampleRate();
    const double swell = 0.8;
    const double release = 1.2;
    const long n = out.ToIndex(length + release);
    const long first = out.ToIndex(start);
    const double detune[3] = {1.0, 1.0024, 0.9976};  // about 4 cents either way
    // Different starting phases keep the three voices from beginning in step.
    double phase[3] = {0, 1.3, 2.6};
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double env = Rise(t, swell);
        if (t > length) env *= 0.5 + 0.5 * std::cos(kPi * (t - length) / release);
        double s = 0;
        for (int v = 0; v < 3; ++v) {
            s += std::sin(phase[v]) + 0.12 * std::sin(2 * phase[v]);
            phase[v] += 2.0 * kPi * freq * detune[v] / rate;
        }
        out.Add(first + i, static_cast<float>(level * env * s / 3.0));
    }
}

void Knock(Buffer& out, double start, double level, double length, double brightness, unsigned seed) {
    const double rate = out.sampleRate();
    Noise noise(seed);
    const long n = out.ToIndex(length);
    const long first = out.ToIndex(start);
    double low = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A one-pole low-pass: brightness 1 passes the noise unchanged, smaller values make it
        // duller.
        low += brightness * (noise.Next() - low);
        out.Add(first + i, static_cast<float>(level * low * Rise(t, 0.001) * std::exp(-t / (length / 4))));
    }
}

void Reverb(Buffer& buffer, double wet, double roomSize) {
    // A roomSize from 0 to 1 gives 0.7 to 0.98. Feedback has to stay below 1 or the combs would
    // not die away.
    const float feedback = static_cast<float>(0.7 + 0.28 * roomSize);
    const float damp = 0.25f;
    std::vector<Comb> combs;
    // Delays tuned at 44.1 kHz, scaled so the room sounds the same at any rate.
    const double scale = buffer.sampleRate() / 44100.0;
    auto delay = [scale](double samples) { return static_cast<size_t>(std::lround(samples * scale)); };
    for (double d : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) combs.emplace_back(delay(d), feedback, damp);
    std::vector<Allpass> allpasses;
    for (double d : {556, 441, 341, 225}) allpasses.emplace_back(delay(d));

    std::vector<float>& s = buffer.samples();
    const std::vector<float> dry = s;
    // A loop goes round twice: the first pass fills the room, the second is what is kept.
    const int passes = buffer.loops() ? 2 : 1;
    // The filters live outside this loop and keep their state, so a loop's second pass begins with
    // the tail of its end. A one-shot's tail stops at the end of the buffer.
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < dry.size(); ++i) {
            const float in = dry[i] * 0.015f;
            float sum = 0;
            for (Comb& c : combs) sum += c.Process(in);
            for (Allpass& a : allpasses) sum = a.Process(sum);
            if (pass == passes - 1) s[i] = dry[i] + static_cast<float>(wet * 3.0) * sum;
        }
    }
}

void Normalise(Buffer& buffer, double peak) {
    float loudest = 0;
    for (float v : buffer.samples()) loudest = std::max(loudest, std::fabs(v));
    // Silence has no peak to scale by, and dividing by it would spoil the samples.
    if (loudest <= 0) return;
    const float scale = static_cast<float>(peak) / loudest;
    for (float& v : buffer.samples()) v *= scale;
}

void FadeOut(Buffer& buffer, double seconds) {
    std::vector<float>& s = buffer.samples();
    const size_t n = std::min(s.size(), static_cast<size_t>(buffer.ToIndex(seconds)));
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);  // 0 at the very end
        // Counts back from the last sample, which is multiplied by 0; the factor nears 1 towards
        // the start of the fade.
        s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
    }
}

}  // namespace soundgen
