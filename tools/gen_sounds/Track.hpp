#pragma once

#include <vector>

namespace GenSounds {

/// A mono mix buffer. In a loop, whatever sounds past the end (a release, an echo) wraps round to the
/// start, so the last sample flows into the first and the track repeats without a seam.
class Track {
public:
    static constexpr int SampleRate = 22050;

    Track(double seconds, bool loop);

    /// Mixes `voice` in at `startSeconds`, scaled by `gain`.
    void Add(double startSeconds, const std::vector<float>& voice, double gain);
    /// Low-pass over the whole track; in a loop the filter is run round twice so its state at the
    /// start is the one it had at the end.
    void LowPass(double cutoff);
    /// Adds a small room (comb and all-pass reverb) at `wet`; loops wrap the tail round to the start.
    void Reverb(double wet, double roomSize);
    /// Fades the last `seconds` to silence, so a cut-off reverb tail ends without a click.
    void FadeOut(double seconds);
    /// Scales the peak to `peakDb` dB below full scale (a silent track stays silent).
    void Normalize(double peakDb);

    const std::vector<float>& Samples() const { return _samples; }
    bool IsLoop() const { return _loop; }

private:
    std::vector<float> _samples;
    bool _loop;
};

} // namespace GenSounds
