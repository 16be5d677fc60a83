/*
 * Mixes mono voices into one fixed-length float buffer, then filters, fades and scales that buffer
 * in place. Effects act on whatever has been added so far, so voices go in first and Normalize
 * comes last, when nothing else will move the peak.
 */
#include "Track.hpp"

#include "Biquad.hpp"
#include "Reverb.hpp"

#include <algorithm>
#include <cmath>

namespace GenSounds {

namespace {

/// Runs a filter over the samples; a loop is run round twice and only the second pass kept, so the
/// filter's memory at the start is what it held at the end.
template <typename Filter>
void RunFilter(std::vector<float>& samples, bool loop, Filter& filter, double wet) {
    if (loop) {
        for (float s : samples) filter.Process(s);
    }
    // At wet 0.25 a sample keeps 75% of itself and gains 25% of the filter's output; at 1.0 it is
    // replaced.
    for (float& s : samples) s = static_cast<float>(s * (1 - wet) + filter.Process(s) * wet);
}

} // namespace

// A zero length still gives one sample, which keeps the modulo in Add from dividing by zero.
Track::Track(double seconds, bool loop)
    : _samples(static_cast<std::size_t>(std::max(1.0, std::round(seconds * SampleRate))), 0.0f), _loop(loop) {
}

void Track::Add(double startSeconds, const std::vector<float>& voice, double gain) {
    const auto size = static_cast<long long>(_samples.size());
    long long start = std::llround(startSeconds * SampleRate);
    for (std::size_t i = 0; i < voice.size(); ++i) {
        long long at = start + static_cast<long long>(i);
        // The second modulo handles negative positions: with size 100, -3 stays -3 and then
        // becomes 97.
        if (_loop)
            at = ((at % size) + size) % size;
        else if (at < 0 || at >= size)
            continue;
        _samples[static_cast<std::size_t>(at)] += static_cast<float>(voice[i] * gain);
    }
}

void Track::LowPass(double cutoff) {
    Biquad filter = Biquad::LowPass(SampleRate, cutoff);
    RunFilter(_samples, _loop, filter, 1.0);
}

void Track::Reverb(double wet, double roomSize) {
    GenSounds::Reverb room(SampleRate, roomSize);
    RunFilter(_samples, _loop, room, wet);
}

void Track::FadeOut(double seconds) {
    const std::size_t n = std::min(_samples.size(), static_cast<std::size_t>(seconds * SampleRate));
    // i counts back from the end, so the last sample is multiplied by 0.
    for (std::size_t i = 0; i < n; ++i)
        _samples[_samples.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / n);
}

void Track::Normalize(double peakDb) {
    float peak = 0;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return;
    // A peakDb of 3 gives a new peak of 10^(-0.15), about 0.708.
    const auto scale = static_cast<float>(std::pow(10.0, -peakDb / 20.0) / peak);
    for (float& s : _samples) s *= scale;
}

} // namespace GenSounds
