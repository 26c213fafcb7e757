// Writes the game's sound effects and music loop as WAV files into the folder given on the
// command line. Run by the build; the clips are never committed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Synth.h"
#include "Wav.h"

using namespace soundgen;

namespace {

// A little upward "bloop": the ball of one cell rolling into the next.
Buffer Merge() {
    Buffer b(0.45, false);
    Strike(b, 0.0, MidiToHz(76), 0.8, {{1.0, 1.0, 0.07}, {2.0, 0.3, 0.04}, {3.0, 0.08, 0.02}}, 0.002, 0.75);
    Marimba(b, 0.0, MidiToHz(88), 0.12);
    Reverb(b, 0.12, 0.5);
    FadeOut(b, 0.06);
    Normalise(b, 0.6);
    return b;
}

// A happy bell arpeggio up the major chord, landing on a ringing chord.
Buffer LevelSuccessful() {
    Buffer b(2.6, false);
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Bell(b, 0.09 * i, MidiToHz(run[i]), 0.55);
        Marimba(b, 0.09 * i, MidiToHz(run[i] - 12), 0.25);
    }
    for (int note : {84, 88, 91}) Bell(b, 0.42, MidiToHz(note), 0.3);
    Marimba(b, 0.42, MidiToHz(60), 0.35);
    Bell(b, 0.62, MidiToHz(96), 0.12);
    Reverb(b, 0.25, 0.7);
    FadeOut(b, 0.5);
    Normalise(b, 0.7);
    return b;
}

// A gentle falling phrase; the last note sinks a little as it rings.
Buffer LevelFail() {
    Buffer b(2.0, false);
    const int fall[] = {76, 72, 69};
    for (int i = 0; i < 3; ++i) {
        Marimba(b, 0.22 * i, MidiToHz(fall[i]), 0.55 - 0.05 * i);
        Bell(b, 0.22 * i, MidiToHz(fall[i]), 0.12);
    }
    Strike(b, 0.7, MidiToHz(65), 0.5, {{1.0, 1.0, 0.6}, {2.0, 0.15, 0.3}, {3.93, 0.08, 0.12}}, 0.004, 1.03);
    Marimba(b, 0.7, MidiToHz(53), 0.2);
    Reverb(b, 0.25, 0.7);
    FadeOut(b, 0.3);
    Normalise(b, 0.65);
    return b;
}

// A short soft wooden tick.
Buffer Button() {
    Buffer b(0.16, false);
    Strike(b, 0.0, MidiToHz(91), 0.7, {{1.0, 1.0, 0.03}, {2.7, 0.3, 0.01}}, 0.001);
    Knock(b, 0.0, 0.25, 0.008, 0.5, 7);
    Reverb(b, 0.08, 0.3);
    FadeOut(b, 0.04);
    Normalise(b, 0.5);
    return b;
}

// A bright chime for each star the win screen brings in, one step up the chord per star.
Buffer Star(int note) {
    Buffer b(0.9, false);
    Bell(b, 0.0, MidiToHz(note), 0.5);
    Bell(b, 0.0, MidiToHz(note + 12), 0.18);
    Marimba(b, 0.0, MidiToHz(note - 12), 0.2);
    Reverb(b, 0.18, 0.6);
    FadeOut(b, 0.2);
    Normalise(b, 0.55);
    return b;
}

// One marimba note of the rising "Touch" run, with a faint bell an octave up for sparkle.
Buffer Touch(int note) {
    Buffer b(0.8, false);
    Marimba(b, 0.0, MidiToHz(note), 0.7);
    Bell(b, 0.0, MidiToHz(note + 12), 0.08);
    Reverb(b, 0.15, 0.5);
    FadeOut(b, 0.12);
    Normalise(b, 0.6);
    return b;
}

// Eight calm bars at 80 beats a minute (24 s): pad, marimba arpeggios, a soft bass and a sparse
// bell tune. Rendered into a wrapping buffer, so the tails of the last bar sound under the first
// and the loop has no seam.
Buffer Music() {
    constexpr double kBeat = 0.75;
    constexpr double kBar = 4 * kBeat;
    Buffer b(8 * kBar, true, kMusicRate);
    struct Chord {
        int bass;
        int tones[4];
    };
    const Chord chords[8] = {
        {48, {60, 64, 67, 71}},  // Cmaj7
        {45, {57, 60, 64, 67}},  // Am7
        {41, {53, 57, 60, 64}},  // Fmaj7
        {43, {55, 59, 62, 64}},  // G6
        {48, {60, 64, 67, 72}},  // C
        {52, {55, 59, 62, 64}},  // Em7
        {41, {53, 57, 60, 64}},  // Fmaj7
        {43, {55, 59, 62, 65}},  // G7, back to C at the top
    };
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        const double t0 = bar * kBar;
        for (int tone : c.tones) Pad(b, t0, MidiToHz(tone - 12), 0.1, kBar);
        Bass(b, t0, MidiToHz(c.bass), 0.32, 1.4);
        Bass(b, t0 + 2 * kBeat, MidiToHz(c.bass + 7), 0.22, 1.4);
        const int arp[8] = {c.tones[0], c.tones[1], c.tones[2], c.tones[3], c.tones[0] + 12, c.tones[3], c.tones[2], c.tones[1]};
        for (int i = 0; i < 8; ++i) Marimba(b, t0 + i * kBeat / 2, MidiToHz(arp[i]), i % 4 == 0 ? 0.3 : 0.22);
    }
    struct Note {
        int bar;
        double beat;
        int midi;
    };
    const Note tune[] = {
        {0, 0.0, 76}, {0, 1.5, 79}, {0, 2.5, 81},               //
        {1, 0.0, 84}, {1, 1.5, 81}, {1, 3.0, 79},               //
        {2, 0.0, 81}, {2, 1.0, 79}, {2, 2.0, 76},               //
        {3, 0.0, 74}, {3, 2.0, 79},                             //
        {4, 0.0, 76}, {4, 1.0, 79}, {4, 2.0, 84}, {4, 3.5, 86}, //
        {5, 0.0, 86}, {5, 1.5, 83}, {5, 3.0, 79},               //
        {6, 0.0, 81}, {6, 1.5, 84}, {6, 2.5, 81}, {6, 3.5, 79}, //
        {7, 0.0, 74}, {7, 1.5, 79},                             //
    };
    for (const Note& n : tune) Bell(b, n.bar * kBar + n.beat * kBeat, MidiToHz(n.midi), 0.26);
    Reverb(b, 0.3, 0.75);
    Normalise(b, 0.5);
    return b;
}

bool Write(const std::filesystem::path& dir, const char* name, const Buffer& b) {
    return WriteWav((dir / (std::string(name) + ".wav")).string(), b.samples(), b.sampleRate());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = Write(dir, "merge", Merge()) && Write(dir, "level_successful", LevelSuccessful()) &&
              Write(dir, "level_fail", LevelFail()) && Write(dir, "button", Button());
    // The "Touch" run climbs the major pentatonic scale: C5 D5 E5 G5 A5 C6 D6 E6.
    const int touch[] = {72, 74, 76, 79, 81, 84, 86, 88};
    for (int i = 0; ok && i < 8; ++i) ok = Write(dir, ("touch_" + std::to_string(i + 1)).c_str(), Touch(touch[i]));
    const int star[3] = {79, 84, 88};
    for (int i = 0; ok && i < 3; ++i) ok = Write(dir, ("star_" + std::to_string(i + 1)).c_str(), Star(star[i]));
    ok = ok && Write(dir, "music", Music());
    return ok ? 0 : 1;
}
