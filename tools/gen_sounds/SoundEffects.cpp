/*
 * Builds short effects, each by adding sounds at set times, in seconds, to a Track that does not
 * loop. The sounds come from Voices or from the generators here, which fill a buffer sample by
 * sample and shape it with Strike or an Envelope. Random parts use fixed seeds, so each run gives
 * the same result.
 */
#include "SoundEffects.hpp"

#include "Biquad.hpp"
#include "Envelope.hpp"
#include "Random.hpp"
#include "Voices.hpp"
#include "Wavetable.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace GenSounds {

namespace {

constexpr double Rate = Track::SampleRate;
constexpr double TwoPi = 2.0 * std::numbers::pi;

std::vector<float> Buffer(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * Rate), 0.0f);
}

double TimeOf(std::size_t i) { return static_cast<double>(i) / Rate; }

// Rises to full level within a millisecond, which avoids a click, while an exponential decay runs.
// A rate of 14 cuts the level to about 37% in 71 ms.
double Strike(double t, double rate) { return std::min(1.0, t / 0.001) * std::exp(-rate * t); }

/// A falling FM tone, bright at first.
std::vector<float> Zap(double length, double from, double to) {
    std::vector<float> out = Buffer(length);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // Adds up cycles sample by sample because the pitch keeps moving; frequency times t would
        // bend the pitch wrongly. From 1400 to 250 Hz it has reached about 718 Hz after 0.1
        // seconds.
        phase += (to + (from - to) * std::exp(-t * 9.0)) / Rate;
        double index = 3.0 * std::exp(-t * 10.0);
        out[i] = static_cast<float>(std::sin(TwoPi * phase + index * std::sin(TwoPi * phase * 1.5)) *
                                    Strike(t, 14.0));
    }
    return out;
}

/// A coin's ring: a few inharmonic partials, the higher ones dying first, and a tiny tick of noise.
std::vector<float> Clink(double frequency, std::uint32_t seed) {
    // At 1900 Hz the partials sound at 1900, 2546 and 5244 Hz.
    static const double Ratios[] = {1.0, 1.34, 2.76};
    static const double Levels[] = {1.0, 0.6, 0.35};
    static const double Decays[] = {9.0, 12.0, 18.0};
    Random noise(seed);
    Biquad high = Biquad::HighPass(Rate, 4000.0);
    std::vector<float> out = Buffer(0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double ring = 0;
        for (int p = 0; p < 3; ++p)
            ring += Levels[p] * Strike(t, Decays[p]) * std::sin(TwoPi * Ratios[p] * frequency * t);
        // At rate 500 the noise is below 1% after 10 ms, leaving only the ring.
        double tick = high.Process(noise.Signed()) * Strike(t, 500.0) * 0.3;
        out[i] = static_cast<float>(ring + tick);
    }
    return out;
}

/// A low, rough buzz: two squares a little apart beat against each other under a dark filter.
std::vector<float> Buzz(double frequency, double hold) {
    const Envelope env(0.006, 0.03, 0.8, 0.04);
    const Wavetable low = Wavetable::Square(frequency, Rate * 0.45);
    // 150 Hz against 141 Hz beats nine times a second.
    const Wavetable rough = Wavetable::Square(frequency * 0.94, Rate * 0.45);
    Biquad filter = Biquad::LowPass(Rate, 900.0);
    // The extra 0.05 seconds outlast the 0.04 release, so the sound ends in silence.
    std::vector<float> out = Buffer(hold + 0.05);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double raw = low.At(frequency * t) + rough.At(frequency * 0.94 * t);
        out[i] = static_cast<float>(filter.Process(raw) * env.At(t, hold));
    }
    return out;
}

} // namespace

Track SoundEffects::HeroAttack() {
    Track track(0.5, false);
    track.Add(0.0, Voices::Whoosh(0.22, 700.0, 3500.0, 11u), 0.8);
    // Ends at 0.32 seconds, which leaves the rest of the half second for the reverb.
    track.Add(0.02, Zap(0.3, 1400.0, 250.0), 0.45);
    track.Reverb(0.12, 0.3);
    return track;
}

Track SoundEffects::CoinDrop() {
    Track track(0.9, false);
    // The gaps shrink from 0.12 to 0.08 to 0.05 seconds as the levels drop, like a coin settling.
    track.Add(0.00, Clink(1900.0, 21u), 1.0);
    track.Add(0.12, Clink(1980.0, 22u), 0.55);
    track.Add(0.20, Clink(1940.0, 23u), 0.30);
    track.Add(0.25, Clink(1960.0, 24u), 0.15);
    track.Reverb(0.15, 0.4);
    return track;
}

Track SoundEffects::Gacha() {
    Track track(2.4, false);
    track.Add(0.0, Voices::Whoosh(0.5, 300.0, 4000.0, 31u), 0.25);
    const int run[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) track.Add(0.07 * i, Voices::Bell(run[i], 1.5, 2.0, 1.0), 0.30);
    for (int midi : {84, 88, 91, 96}) track.Add(0.45, Voices::Bell(midi, 1.8, 2.0, 0.5), 0.22);
    Random sparkle(32u);
    const int twinkles[] = {96, 98, 100, 103, 105};
    for (int i = 0; i < 14; ++i) {
        double at = 0.45 + sparkle.Unit() * 1.15;
        // Unit stays below 1, so the index runs from 0 to 4: a draw of 0.75 gives 3, pitch 103.
        // Time and pitch share one generator, so swapping the two draws would change the twinkles.
        int midi = twinkles[static_cast<int>(sparkle.Unit() * 5) % 5];
        track.Add(at, Voices::Bell(midi, 0.5, 3.0, 0.6), 0.10);
    }
    track.Reverb(0.30, 0.8);
    return track;
}

Track SoundEffects::Button() {
    Track track(0.12, false);
    std::vector<float> blip = Buffer(0.08);
    double phase = 0;
    for (std::size_t i = 0; i < blip.size(); ++i) {
        double t = TimeOf(i);
        // The pitch drops quickly from 1300 towards 900 Hz.
        phase += (900.0 + 400.0 * std::exp(-t * 80.0)) / Rate;
        blip[i] = static_cast<float>(std::sin(TwoPi * phase) * Strike(t, 60.0));
    }
    track.Add(0.0, blip, 1.0);
    track.LowPass(5000);
    return track;
}

Track SoundEffects::ButtonLock() {
    Track track(0.42, false);
    track.Add(0.00, Buzz(150.0, 0.10), 0.5);
    // The first buzz fills 0.15 seconds, so this lower, longer one starts just after it.
    track.Add(0.16, Buzz(135.0, 0.13), 0.5);
    return track;
}

} // namespace GenSounds
