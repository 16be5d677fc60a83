#pragma once

#include <cstdint>
#include <vector>

namespace GenSounds {

/// The instruments: each renders one note (or hit) from its start until it has died away.
/// Pitches are MIDI note numbers (60 = middle C); times are in seconds.
class Voices {
public:
    static double Frequency(double midi);

    /// Two detuned band-limited saws through a low-pass: a warm, slow pad.
    static std::vector<float> Pad(int midi, double hold, double cutoff, double attack = 0.8,
                                  double release = 1.4);
    /// The same pad with a fast tremolo, like bowed strings played nervously.
    static std::vector<float> TremoloPad(int midi, double hold, double rate);
    /// A harp-like pluck: harmonics that die away faster the higher they are.
    static std::vector<float> Pluck(int midi, double length, double brightness);
    /// A soft flute: a few harmonics, breath and a vibrato that comes in late.
    static std::vector<float> Flute(int midi, double hold);
    /// An FM brass lead that brightens with its envelope.
    static std::vector<float> Brass(int midi, double hold);
    /// An FM bell; `ratio` picks the metal, `index` how bright the strike is.
    static std::vector<float> Bell(int midi, double length, double ratio, double index);
    /// A round sine bass.
    static std::vector<float> Bass(int midi, double hold);
    /// A short filtered-saw bass note with a closing filter.
    static std::vector<float> PluckBass(int midi, double hold);

    static std::vector<float> Kick(double punch);
    static std::vector<float> Snare(std::uint32_t seed);
    static std::vector<float> HiHat(double length, std::uint32_t seed);
    static std::vector<float> Tom(int midi);
    /// Band-passed noise whose centre glides from `from` to `to` Hz, rising and falling in level.
    static std::vector<float> Whoosh(double length, double from, double to, std::uint32_t seed);
};

} // namespace GenSounds
