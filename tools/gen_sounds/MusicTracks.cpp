/*
 * Holds four looping pieces as tables of chords and notes and renders each to a Track. Every piece
 * takes the same path: chords are expanded into notes placed by bar and beat, the parts are played
 * into one Score, and the reverb and low pass then run over the finished mix. Those two come last,
 * since a part added after them would miss them. The number of bars given to Score has to match
 * the tables, because chords and notes carry their own bar numbers.
 */
#include "MusicTracks.hpp"

#include "Score.hpp"
#include "Voices.hpp"

#include <cstdint>
#include <vector>

namespace GenSounds {

namespace {

struct Chord {
    int Bass; ///< the bass note
    int Root; ///< root for arpeggios, in a comfortable middle octave
    bool Minor;
    std::vector<int> Voicing; ///< the sustained chord
};

/// One whole-bar note per chord and voicing note.
std::vector<Note> Sustained(const std::vector<Chord>& chords, int repeats, double beatsPerBar) {
    std::vector<Note> notes;
    // Bar numbers run on across repeats: with 8 chords, chord 2 of the second pass falls in bar 1
    // * 8 + 2 = 10.
    for (int r = 0; r < repeats; ++r) {
        for (std::size_t c = 0; c < chords.size(); ++c) {
            for (int midi : chords[c].Voicing)
                notes.push_back({static_cast<int>(r * chords.size() + c), 0, beatsPerBar, midi});
        }
    }
    return notes;
}

/// A bass line: the same eighth-note pattern of offsets from each chord's bass note.
std::vector<Note> Pulse(const std::vector<Chord>& chords, int repeats, const std::vector<int>& offsets) {
    std::vector<Note> notes;
    for (int r = 0; r < repeats; ++r) {
        for (std::size_t c = 0; c < chords.size(); ++c) {
            // Each offset takes half a beat, so eight of them fill a bar of four beats; a longer
            // list would run into the next chord's bar.
            for (std::size_t i = 0; i < offsets.size(); ++i)
                notes.push_back(
                    {static_cast<int>(r * chords.size() + c), i * 0.5, 0.5, chords[c].Bass + offsets[i]});
        }
    }
    return notes;
}

// Climbs and descends five chord tones in eight half-beat notes. A major chord with root 60 gives
// 60, 67, 72, 76, 79, 76, 72, 67, stopping short of the root so that the next bar can begin on its
// own.
std::vector<Note> Arpeggio(const std::vector<Chord>& chords) {
    static const int Order[] = {0, 1, 2, 3, 4, 3, 2, 1};
    std::vector<Note> notes;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        int r = chords[c].Root;
        // A minor third is 3 semitones and a major third 4; the other tones are the same for both.
        int third = chords[c].Minor ? 3 : 4;
        const int tones[] = {r, r + 7, r + 12, r + 12 + third, r + 19};
        for (int i = 0; i < 8; ++i) notes.push_back({static_cast<int>(c), i * 0.5, 0.5, tones[Order[i]]});
    }
    return notes;
}

} // namespace

Track MusicTracks::Splash() {
    // The bass steps down 48, 47, 45, 43, 41, 40, then climbs through 41 and 43 towards the 48
    // that opens the loop again.
    const std::vector<Chord> chords = {
        {48, 60, false, {55, 60, 64, 67}}, // C
        {47, 55, false, {55, 59, 62, 67}}, // G/B
        {45, 57, true, {57, 60, 64, 69}},  // Am
        {43, 64, true, {55, 59, 64, 67}},  // Em/G
        {41, 53, false, {57, 60, 65, 69}}, // F
        {40, 60, false, {55, 60, 64, 67}}, // C/E
        {41, 53, false, {57, 60, 65, 69}}, // F
        {43, 55, false, {55, 59, 62, 67}}, // G
    };
    // Fields are bar, beat, length in beats and pitch, so the second entry starts one and a half
    // beats into the first bar and lasts half a beat.
    const std::vector<Note> melody = {
        {0, 0, 1.5, 67},   {0, 1.5, 0.5, 72}, {0, 2, 2, 76},     {1, 0, 1.5, 74}, {1, 1.5, 0.5, 71},
        {1, 2, 2, 74},     {2, 0, 1.5, 72},   {2, 1.5, 0.5, 76}, {2, 2, 2, 81},   {3, 0, 3, 79},
        {3, 3, 1, 76},     {4, 0, 1.5, 77},   {4, 1.5, 0.5, 76}, {4, 2, 2, 72},   {5, 0, 1.5, 76},
        {5, 1.5, 0.5, 74}, {5, 2, 2, 72},     {6, 0, 1, 69},     {6, 1, 1, 72},   {6, 2, 2, 77},
        {7, 0, 2, 74},     {7, 2, 2, 71},
    };
    // Eight bars of four beats at 80 bpm last 32 * 0.75 = 24 seconds.
    Score score(80, 4, 8);
    // A legato of 1.0 holds each chord for its full bar, right up to the next one; the parts below
    // that name no legato get the default 0.95.
    score.Play(
        Sustained(chords, 1, 4), [](int m, double h) { return Voices::Pad(m, h, 1500.0); }, 0.22, 1.0);
    std::vector<Note> bass;
    for (std::size_t c = 0; c < chords.size(); ++c)
        bass.push_back({static_cast<int>(c), 0, 4, chords[c].Bass});
    score.Play(bass, Voices::Bass, 0.34);
    score.Play(
        Arpeggio(chords), [](int m, double) { return Voices::Pluck(m, 1.6, 0.55); }, 0.16);
    score.Play(melody, Voices::Flute, 0.30);
    // Marks the start of each four-bar half. The bell is a C (84) or an F (89) to agree with the
    // chord of that bar.
    for (int bar : {0, 4}) {
        score.Hit(bar, 0, Voices::Tom(31), 0.35);
        score.Hit(bar, 0, Voices::Bell(bar == 0 ? 84 : 89, 3.0, 2.0, 1.2), 0.08);
    }
    // Mix gives a reference into the local score, so returning by value copies the track out
    // before the score is destroyed.
    Track& mix = score.Mix();
    mix.Reverb(0.28, 0.9);
    mix.LowPass(5500);
    return mix;
}

Track MusicTracks::Stage() {
    const Chord d{38, 62, false, {62, 66, 69}};
    const Chord a{45, 57, false, {61, 64, 69}};
    const Chord bm{47, 59, true, {62, 66, 71}};
    const Chord g{43, 55, false, {62, 67, 71}};
    // Eight chords played twice fill the 16 bars, while the tune below runs through all 16 without
    // repeating.
    const std::vector<Chord> chords = {d, a, bm, g, d, a, g, a};
    const std::vector<Note> tune = {
        {0, 0, 1, 69},     {0, 1, 0.5, 74},    {0, 1.5, 0.5, 76}, {0, 2, 1.5, 78},   {0, 3.5, 0.5, 76},
        {1, 0, 1, 76},     {1, 1, 1, 73},      {1, 2, 2, 69},     {2, 0, 1, 71},     {2, 1, 0.5, 74},
        {2, 1.5, 0.5, 78}, {2, 2, 1, 81},      {2, 3, 1, 78},     {3, 0, 3, 79},     {3, 3, 0.5, 78},
        {3, 3.5, 0.5, 76}, {4, 0, 1, 74},      {4, 1, 0.5, 76},   {4, 1.5, 0.5, 78}, {4, 2, 1, 81},
        {4, 3, 1, 78},     {5, 0, 1.5, 76},    {5, 1.5, 0.5, 73}, {5, 2, 1, 76},     {5, 3, 1, 81},
        {6, 0, 1.5, 79},   {6, 1.5, 0.5, 81},  {6, 2, 1, 83},     {6, 3, 1, 81},     {7, 0, 2, 76},
        {7, 2, 2, 73},     {8, 0, 0.5, 78},    {8, 0.5, 0.5, 81}, {8, 1, 1, 86},     {8, 2, 0.5, 85},
        {8, 2.5, 0.5, 83}, {8, 3, 1, 81},      {9, 0, 1.5, 81},   {9, 1.5, 0.5, 76}, {9, 2, 2, 73},
        {10, 0, 0.5, 74},  {10, 0.5, 0.5, 78}, {10, 1, 1, 83},    {10, 2, 1, 81},    {10, 3, 1, 78},
        {11, 0, 2, 79},    {11, 2, 1, 74},     {11, 3, 1, 79},    {12, 0, 0.5, 78},  {12, 0.5, 0.5, 81},
        {12, 1, 1, 86},    {12, 2, 1, 85},     {12, 3, 1, 86},    {13, 0, 1, 88},    {13, 1, 1, 85},
        {13, 2, 2, 81},    {14, 0, 1, 83},     {14, 1, 1, 79},    {14, 2, 1, 83},    {14, 3, 1, 86},
        {15, 0, 2, 85},    {15, 2, 1, 81},     {15, 3, 1, 76},
    };
    Score score(128, 4, 16);
    score.Play(
        Sustained(chords, 2, 4), [](int m, double h) { return Voices::Pad(m, h, 1200.0, 0.3, 0.6); }, 0.10,
        1.0);
    std::vector<Note> stabs;
    // Borrows only the bar and pitch of each sustained note and strikes it on the four off-beats,
    // so a three-note chord makes 12 stabs a bar.
    for (const Note& n : Sustained(chords, 2, 4)) {
        for (double beat : {0.5, 1.5, 2.5, 3.5}) stabs.push_back({n.Bar, beat, 0.5, n.Midi});
    }
    score.Play(
        stabs, [](int m, double) { return Voices::Pluck(m, 0.5, 0.7); }, 0.09);
    // Over the D chord, whose bass is 38, this plays 38, 38, 50, 38, 38, 50, 45, 50. Legato 0.8
    // leaves a short gap after each note.
    score.Play(Pulse(chords, 2, {0, 0, 12, 0, 0, 12, 7, 12}), Voices::PluckBass, 0.36, 0.8);
    score.Play(tune, Voices::Brass, 0.28, 0.9);
    for (int bar = 0; bar < score.Bars(); ++bar) {
        for (double beat : {0.0, 2.0, 2.5}) score.Hit(bar, beat, Voices::Kick(1.0), 0.7);
        for (double beat : {1.0, 3.0}) score.Hit(bar, beat, Voices::Snare(1000u + bar), 0.42);
        // The number passed differs for every hit: bar 0 uses 2000 to 2007 and bar 1 starts at
        // 2008. Odd steps fall between the beats and are the louder ones.
        for (int i = 0; i < 8; ++i)
            score.Hit(bar, i * 0.5, Voices::HiHat(0.05, 2000u + bar * 8 + i), i % 2 == 0 ? 0.10 : 0.18);
    }
    // The last bar of each eight-bar half gets two extra snares, the second one louder, to lead
    // into bar 8 or back to the start.
    for (int bar : {7, 15}) {
        score.Hit(bar, 3.5, Voices::Snare(31u + bar), 0.28);
        score.Hit(bar, 3.75, Voices::Snare(47u + bar), 0.34);
    }
    // A much longer hi-hat than the 0.05 used above opens each half.
    for (int bar : {0, 8}) score.Hit(bar, 0, Voices::HiHat(1.2, 77u + bar), 0.22);
    Track& mix = score.Mix();
    mix.Reverb(0.18, 0.6);
    mix.LowPass(7000);
    return mix;
}

Track MusicTracks::Dungeon00() {
    const Chord am{45, 57, true, {45, 52, 57, 60}};
    const Chord f{41, 53, false, {41, 48, 53, 57}};
    const Chord dm{38, 62, true, {38, 50, 53, 57}};
    const Chord e{40, 52, false, {40, 47, 52, 56}};
    const std::vector<Chord> chords = {am, f, dm, e, f, e};
    const std::vector<Note> bells = {
        {0, 0, 1, 69}, {0, 2, 1, 72},   {1, 0.5, 1, 65}, {1, 2, 1, 69}, {2, 0, 1, 74},
        {2, 2, 1, 69}, {2, 3, 1, 65},   {3, 0, 1, 68},   {3, 2, 1, 71}, {3, 3, 1, 76},
        {4, 0, 1, 72}, {4, 1.5, 1, 69}, {4, 3, 1, 65},   {5, 0, 1, 71}, {5, 2, 1, 68},
    };
    // Six bars of four beats at 72 bpm last 20 seconds.
    Score score(72, 4, 6);
    score.Play(
        Sustained(chords, 1, 4), [](int m, double h) { return Voices::Pad(m, h, 700.0, 1.2, 2.0); }, 0.26,
        1.0);
    // The step is 2 because each drone note lasts 8 beats, or two bars; notes start in bars 0, 2
    // and 4 and cover the loop. Pitch 40 lies a fifth above 33.
    for (int bar = 0; bar < score.Bars(); bar += 2) {
        // The drone is a pair of long overlapping notes, so it never has to jump at the loop point.
        score.Play(
            {{bar, 0, 8, 33}}, [](int m, double h) { return Voices::Pad(m, h, 400.0, 2.0, 2.5); }, 0.30, 1.0);
        score.Play(
            {{bar, 0, 8, 40}}, [](int m, double h) { return Voices::Pad(m, h, 400.0, 2.0, 2.5); }, 0.14, 1.0);
    }
    for (int bar = 0; bar < score.Bars(); ++bar) {
        score.Hit(bar, 0, Voices::Kick(0.4), 0.45);
        // The second, weaker beat of the heart follows 0.4 of a beat later, about a third of a
        // second at this tempo.
        score.Hit(bar, 0.4, Voices::Kick(0.3), 0.30);
    }
    score.Play(
        bells, [](int m, double) { return Voices::Bell(m, 3.0, 3.5, 2.0); }, 0.15);
    // Bar 3 begins at 10 seconds, the middle of the loop.
    score.Hit(3, 0, Voices::Whoosh(3.0, 200.0, 900.0, 5u), 0.10);
    Track& mix = score.Mix();
    mix.Reverb(0.35, 1.0);
    mix.LowPass(3500);
    return mix;
}

Track MusicTracks::Dungeon01() {
    const Chord em{40, 52, true, {52, 55, 59, 64}};
    const Chord c{36, 48, false, {52, 55, 60, 64}};
    const Chord b{35, 47, false, {51, 54, 59, 63}};
    const Chord f{41, 53, false, {53, 57, 60, 65}};
    const std::vector<Chord> chords = {em, em, c, b, em, em, f, b};
    const std::vector<Note> bells = {
        {0, 0, 2, 76}, {2, 0, 2, 79}, {2, 2, 2, 76}, {3, 0, 2, 78},
        {4, 0, 2, 76}, {6, 0, 2, 77}, {7, 0, 2, 75},
    };
    Score score(112, 4, 8);
    // An E pedal under every chord; the turnaround bars climb through the flattened fifth.
    std::vector<Note> ostinato;
    for (int bar = 0; bar < score.Bars(); ++bar) {
        static const int Plain[] = {0, 0, 1, 0, 3, 0, 1, 0};
        static const int Climb[] = {0, 3, 5, 6, 7, 6, 5, 3};
        // Bars 3 and 7 take the climb, which gives pitches 40, 43, 45, 46, 47, 46, 45, 43. Both
        // bars sit on the B chord.
        const int* pattern = (bar % 4 == 3) ? Climb : Plain;
        for (int i = 0; i < 8; ++i) ostinato.push_back({bar, i * 0.5, 0.5, 40 + pattern[i]});
    }
    // At 112 bpm a half-beat note is about 0.27 seconds long; legato 0.6 holds it for 0.16, which
    // keeps the fast line detached.
    score.Play(ostinato, Voices::PluckBass, 0.40, 0.6);
    // Doubles the same line an octave higher and much more quietly.
    score.Play(
        ostinato, [](int m, double) { return Voices::Pluck(m + 12, 0.35, 0.45); }, 0.12);
    score.Play(
        Sustained(chords, 1, 4), [](int m, double h) { return Voices::TremoloPad(m, h, 7.5); }, 0.15, 1.0);
    // Kicks mark beats 0 and 2, while the toms add hits at 1.5, 3 and 3.5 that push towards the
    // next bar.
    for (int bar = 0; bar < score.Bars(); ++bar) {
        score.Hit(bar, 0, Voices::Kick(0.8), 0.5);
        score.Hit(bar, 2, Voices::Kick(0.8), 0.45);
        score.Hit(bar, 0, Voices::Tom(43), 0.45);
        score.Hit(bar, 1.5, Voices::Tom(47), 0.32);
        score.Hit(bar, 2, Voices::Tom(43), 0.40);
        score.Hit(bar, 3, Voices::Tom(50), 0.32);
        score.Hit(bar, 3.5, Voices::Tom(47), 0.38);
        for (int i = 0; i < 8; ++i) score.Hit(bar, i * 0.5, Voices::HiHat(0.04, 3000u + bar * 8 + i), 0.07);
    }
    score.Play(
        bells, [](int m, double) { return Voices::Bell(m, 2.5, 1.41, 2.5); }, 0.13);
    Track& mix = score.Mix();
    mix.Reverb(0.22, 0.7);
    mix.LowPass(5000);
    return mix;
}

} // namespace GenSounds
