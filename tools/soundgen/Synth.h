#pragma once
// Small additive synthesiser for the game's sound effects and music: mallet and bell tones built
// from decaying partials, a soft pad, a plain reverb. Everything is deterministic, so every build
// writes the same clips.
#include <cstddef>
#include <vector>

namespace soundgen {

// Effects keep the full band for their bell overtones; the music loop, soft and long, is written
// at half the rate to halve what a phone downloads.
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

// A mono mix bus. A looping buffer wraps: whatever sounds past the end continues at the start,
// so the clip ends exactly where it begins and loops without a seam.
class Buffer {
public:
    Buffer(double seconds, bool loops, int sampleRate = kEffectRate);

    void Add(long index, float value);
    size_t size() const { return _samples.size(); }
    bool loops() const { return _loops; }
    int sampleRate() const { return _rate; }
    long ToIndex(double seconds) const;
    std::vector<float>& samples() { return _samples; }
    const std::vector<float>& samples() const { return _samples; }

private:
    int _rate;
    std::vector<float> _samples;
    bool _loops;
};

// One partial of a struck tone: frequency ratio to the fundamental, level, decay time (seconds to
// fall to 1/e).
struct Partial {
    double ratio;
    double level;
    double decay;
};

double MidiToHz(double note);

// A struck tone made of decaying partials with a short soft attack; `glide` bends the pitch from
// freq * glide up or down to freq over the first 60 ms.
void Strike(Buffer& out, double start, double freq, double level, const std::vector<Partial>& partials,
            double attack = 0.003, double glide = 1.0);

// Wooden bar: strong fundamental, the tuned fourth-harmonic ring, a quick mallet knock.
void Marimba(Buffer& out, double start, double freq, double level);
// Soft bell (celesta-like): slightly inharmonic upper partials that die away before the fundamental.
void Bell(Buffer& out, double start, double freq, double level);
// Rounded bass note.
void Bass(Buffer& out, double start, double freq, double level, double length);
// Held chord tone with slow swell and release, three slightly detuned voices.
void Pad(Buffer& out, double start, double freq, double level, double length);
// Short filtered noise burst (mallet knock, button tick).
void Knock(Buffer& out, double start, double level, double length, double brightness, unsigned seed);

// Room reverb mixed in at `wet`. A looping buffer is run round several times so the tail that
// leaves the end is the one that enters the start.
void Reverb(Buffer& buffer, double wet, double roomSize);
// Scales so the loudest sample sits at `peak` (0..1).
void Normalise(Buffer& buffer, double peak);
// Fades the last `seconds` to zero (one-shot clips only).
void FadeOut(Buffer& buffer, double seconds);

}  // namespace soundgen
