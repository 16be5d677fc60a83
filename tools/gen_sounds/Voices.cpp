/*
 * Renders single notes and hits, sample by sample, into float buffers ready to be mixed. A voice
 * sizes its buffer, runs an oscillator or seeded noise, shapes it with an envelope or with Strike,
 * and fades the edges before returning. Where the pitch moves, a phase in cycles is accumulated
 * rather than computed from the time. Phase, filter and noise state live inside the call, so notes
 * share nothing.
 */
#include "Voices.hpp"

#include "Biquad.hpp"
#include "Envelope.hpp"
#include "Random.hpp"
#include "Track.hpp"
#include "Wavetable.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GenSounds {

namespace {

constexpr double Rate = Track::SampleRate;
constexpr double TwoPi = 2.0 * std::numbers::pi;
// 22050 * 0.45 is 9922.5 Hz, a margin below the 11025 Hz Nyquist limit, above which partials fold
// back as false tones.
constexpr double MaxPartial = Rate * 0.45;

// A zero length still gives one sample, so the buffer is not empty.
std::vector<float> Buffer(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::max(1.0, seconds * Rate)), 0.0f);
}

double TimeOf(std::size_t i) { return static_cast<double>(i) / Rate; }

/// A few milliseconds of fade at both ends, so no voice starts or stops with a click.
void FadeEdges(std::vector<float>& samples, double seconds = 0.004) {
    // Capping at half the buffer keeps the two ramps from overlapping. The default 4 ms is 88
    // samples; a one-sample buffer gives n = 0, so the loop and its division are skipped.
    std::size_t n = std::min(samples.size() / 2, static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < n; ++i) {
        auto g = static_cast<float>(static_cast<double>(i) / n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

/// The decaying-sine shape of struck things: a 2 ms attack, then exp(-rate t).
double Strike(double t, double rate) { return std::min(1.0, t / 0.002) * std::exp(-rate * t); }

} // namespace

double Voices::Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::vector<float> Voices::Pad(int midi, double hold, double cutoff, double attack, double release) {
    const double f = Frequency(midi);
    const Envelope env(attack, 0.6, 0.8, release);
    // The table is built for the sharper of the two saws, so its highest harmonic stays below
    // MaxPartial at both detuned pitches.
    const Wavetable saw = Wavetable::Saw(f * 1.004, MaxPartial);
    Biquad filter = Biquad::LowPass(Rate, cutoff, 0.6);
    std::vector<float> out = Buffer(hold + release);
    // Starting b at 0.37 of a cycle keeps the saws from beginning in step. Their 0.8% detune then
    // makes them drift, beating about 3.5 times a second at 440 Hz.
    double a = 0, b = 0.37, sub = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double raw = saw.At(a) + saw.At(b) + 0.5 * std::sin(TwoPi * sub);
        out[i] = static_cast<float>(filter.Process(raw) * env.At(t, hold) * 0.35);
        a += f * 1.004 / Rate;
        b += f * 0.996 / Rate;
        sub += f * 0.5 / Rate;
    }
    FadeEdges(out);
    return out;
}

std::vector<float> Voices::TremoloPad(int midi, double hold, double rate) {
    std::vector<float> out = Pad(midi, hold, 1800.0, 0.25, 0.6);
    // The gain swings between 0.2 and 1.0, starting at its loudest. Scaling leaves the ends that
    // Pad faded to zero at zero, so no second fade is needed.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= static_cast<float>(0.6 + 0.4 * std::cos(TwoPi * rate * TimeOf(i)));
    return out;
}

std::vector<float> Voices::Pluck(int midi, double length, double brightness) {
    const double f = Frequency(midi);
    std::vector<float> out = Buffer(length);
    // High notes get fewer harmonics: note 96 is about 2093 Hz, so its fifth, at 10465 Hz, is over
    // the limit and four remain.
    for (int h = 1; h <= 8 && h * f < MaxPartial; ++h) {
        double amplitude = std::pow(brightness, h - 1) / std::pow(h, 1.2);
        // The rate rises from 3.1 for the fundamental to 12.2 for the eighth harmonic, so the tone
        // darkens as it rings.
        double decay = 1.8 + 1.3 * h;
        for (std::size_t i = 0; i < out.size(); ++i) {
            double t = TimeOf(i);
            out[i] += static_cast<float>(amplitude * Strike(t, decay) * std::sin(TwoPi * h * f * t));
        }
    }
    FadeEdges(out, 0.03);
    return out;
}

std::vector<float> Voices::Flute(int midi, double hold) {
    const double f = Frequency(midi);
    // The 0.35 s release is repeated in the buffer length below; the two must change together, or
    // the tail is cut short.
    const Envelope env(0.09, 0.2, 0.85, 0.35);
    Random noise(static_cast<std::uint32_t>(midi * 7919));
    Biquad breath = Biquad::BandPass(Rate, f * 2.0, 1.5);
    std::vector<float> out = Buffer(hold + 0.35);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // Vibrato depth is zero until 0.25 s and reaches its full 0.4% at 0.75 s.
        double vibrato =
            1.0 + 0.004 * std::min(1.0, std::max(0.0, (t - 0.25) * 2.0)) * std::sin(TwoPi * 5.2 * t);
        // Adding small steps keeps the phase continuous while the pitch moves; multiplying the
        // varying frequency by t would make the swing grow with time.
        phase += f * vibrato / Rate;
        double tone =
            std::sin(TwoPi * phase) + 0.22 * std::sin(2 * TwoPi * phase) + 0.08 * std::sin(3 * TwoPi * phase);
        double air = breath.Process(noise.Signed()) * 0.25;
        out[i] = static_cast<float>((tone + air) * env.At(t, hold));
    }
    FadeEdges(out);
    return out;
}

std::vector<float> Voices::Brass(int midi, double hold) {
    const double f = Frequency(midi);
    const Envelope env(0.03, 0.15, 0.75, 0.12);
    Biquad filter = Biquad::LowPass(Rate, 3400.0);
    std::vector<float> out = Buffer(hold + 0.12);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double level = env.At(t, hold);
        phase += f * (1.0 + 0.003 * std::sin(TwoPi * 5.5 * t)) / Rate;
        // The envelope drives the modulation as well as the loudness: the index is 0.5 at level 0
        // and 1.925 at level 0.75.
        double index = 0.5 + 1.9 * level;
        double tone = std::sin(TwoPi * phase + index * std::sin(TwoPi * phase));
        out[i] = static_cast<float>(filter.Process(tone) * level);
    }
    FadeEdges(out);
    return out;
}

std::vector<float> Voices::Bell(int midi, double length, double ratio, double index) {
    const double f = Frequency(midi);
    // FM sidebands sit at f + k * ratio * f; for high notes only the first few fit under the Nyquist
    // frequency, and the rest would fold back as low, unrelated tones. Keep the index to what fits.
    const double fitting = (MaxPartial - f) / (ratio * f);
    // For note 84 (1046.5 Hz) and ratio 2, fitting is about 4.24, so an index of 5 is cut to 3.24.
    // A negative result becomes 0, leaving a plain sine. The index itself must not be negative,
    // since std::clamp needs its bounds in order.
    const double safeIndex = std::clamp(fitting - 1.0, 0.0, index);
    std::vector<float> out = Buffer(length);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The modulation decays at 2.5 against 1.6 for the loudness, so the bright strike melts
        // into a purer tone.
        double modulator = safeIndex * std::exp(-2.5 * t) * std::sin(TwoPi * ratio * f * t);
        out[i] = static_cast<float>(Strike(t, 1.6) * std::sin(TwoPi * f * t + modulator));
    }
    FadeEdges(out, 0.05);
    return out;
}

std::vector<float> Voices::Bass(int midi, double hold) {
    const double f = Frequency(midi);
    const Envelope env(0.015, 0.3, 0.7, 0.2);
    std::vector<float> out = Buffer(hold + 0.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        double w = TwoPi * f * t;
        double tone = std::sin(w) + 0.35 * std::sin(2 * w) + 0.1 * std::sin(3 * w);
        // tanh rounds the peaks and bounds the tone to -1..1. It comes before the envelope, so the
        // timbre holds while the note fades.
        out[i] = static_cast<float>(std::tanh(tone * 0.9) * env.At(t, hold));
    }
    FadeEdges(out);
    return out;
}

std::vector<float> Voices::PluckBass(int midi, double hold) {
    const double f = Frequency(midi);
    const Envelope env(0.004, 0.12, 0.5, 0.08);
    const Wavetable saw = Wavetable::Saw(f, MaxPartial);
    Biquad filter = Biquad::LowPass(Rate, 1400.0, 0.9);
    std::vector<float> out = Buffer(hold + 0.08);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The cutoff falls from 1420 Hz at the start to about 502 Hz after 0.1 s, and on towards
        // 320 Hz. It is set before the first sample is filtered, so this formula replaces the 1400
        // Hz given above.
        filter.SetLowPass(Rate, 320.0 + 1100.0 * std::exp(-t * 18.0), 0.9);
        out[i] = static_cast<float>(filter.Process(saw.At(phase)) * env.At(t, hold));
        phase += f / Rate;
    }
    FadeEdges(out);
    return out;
}

std::vector<float> Voices::Kick(double punch) {
    std::vector<float> out = Buffer(0.45);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // With punch 1 the pitch drops from 156 Hz towards 46 Hz; a larger punch raises the start
        // but not the resting pitch.
        phase += (46.0 + 110.0 * punch * std::exp(-t * 28.0)) / Rate;
        out[i] = static_cast<float>(std::sin(TwoPi * phase) * Strike(t, 7.0));
    }
    FadeEdges(out, 0.02);
    return out;
}

std::vector<float> Voices::Snare(std::uint32_t seed) {
    Random noise(seed);
    Biquad band = Biquad::BandPass(Rate, 1900.0, 0.8);
    std::vector<float> out = Buffer(0.28);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The noise decays at 16 against 22 for the body, so the rattle outlasts the thump.
        double rattle = band.Process(noise.Signed()) * Strike(t, 16.0) * 1.4;
        double body = std::sin(TwoPi * 185.0 * t) * Strike(t, 22.0) * 0.6;
        out[i] = static_cast<float>(rattle + body);
    }
    FadeEdges(out, 0.01);
    return out;
}

std::vector<float> Voices::HiHat(double length, std::uint32_t seed) {
    Random noise(seed);
    Biquad high = Biquad::HighPass(Rate, 6500.0);
    std::vector<float> out = Buffer(length);
    // Dividing by length ends the decay near exp(-5), about 0.7%, whatever the duration; length
    // must be above zero.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(high.Process(noise.Signed()) * Strike(TimeOf(i), 5.0 / length));
    FadeEdges(out, 0.005);
    return out;
}

std::vector<float> Voices::Tom(int midi) {
    const double f = Frequency(midi);
    std::vector<float> out = Buffer(0.7);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = TimeOf(i);
        // The pitch starts at 1.5 times the note and settles on it.
        phase += f * (1.0 + 0.5 * std::exp(-t * 12.0)) / Rate;
        out[i] = static_cast<float>(std::sin(TwoPi * phase) * Strike(t, 5.5));
    }
    FadeEdges(out, 0.03);
    return out;
}

std::vector<float> Voices::Whoosh(double length, double from, double to, std::uint32_t seed) {
    Random noise(seed);
    Biquad band = Biquad::BandPass(Rate, from, 2.0);
    std::vector<float> out = Buffer(length);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double x = TimeOf(i) / length;
        // The glide is even in octaves: from 400 to 1600 Hz it passes 800 halfway. Both ends must
        // be positive.
        double centre = from * std::pow(to / from, x);
        band.SetBandPass(Rate, centre, 2.0);
        // The half sine is squared below for a softer swell: a quarter of the way in, the gain is
        // 0.5 rather than 0.71.
        double level = std::sin(std::numbers::pi * x);
        out[i] = static_cast<float>(band.Process(noise.Signed()) * level * level * 3.0);
    }
    FadeEdges(out);
    return out;
}

} // namespace GenSounds
