#pragma once

namespace GenSounds {

/// A second-order filter (the usual cookbook low, high and band pass).
class Biquad {
public:
    static Biquad LowPass(double sampleRate, double cutoff, double q = 0.7071);
    static Biquad HighPass(double sampleRate, double cutoff, double q = 0.7071);
    static Biquad BandPass(double sampleRate, double centre, double q);

    double Process(double x);
    /// Retune keeping the state, for sweeps.
    void SetLowPass(double sampleRate, double cutoff, double q = 0.7071);
    void SetBandPass(double sampleRate, double centre, double q);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);

    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

} // namespace GenSounds
