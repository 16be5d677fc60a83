/*
 * Works out the coefficients of second-order filters and runs samples through them. The factories
 * and setters take shared terms from TermsFor and hand raw coefficients to Set, which leaves the
 * sample history alone. Process depends on that history, so each signal needs its own filter and
 * its samples in order.
 */
#include "Biquad.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GenSounds {

namespace {

struct Terms {
    double cosW;
    double alpha;
};

Terms TermsFor(double sampleRate, double frequency, double q) {
    // Stays below half the sample rate, where sin(w), and with it alpha, would reach 0. At 44100
    // Hz the highest cutoff is 19845 Hz.
    double safe = std::clamp(frequency, 10.0, sampleRate * 0.45);
    double w = 2.0 * std::numbers::pi * safe / sampleRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

} // namespace

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here saves Process a division on every sample.
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = a1 / a0;
    _a2 = a2 / a0;
}

void Biquad::SetLowPass(double sampleRate, double cutoff, double q) {
    Terms t = TermsFor(sampleRate, cutoff, q);
    Set((1 - t.cosW) / 2, 1 - t.cosW, (1 - t.cosW) / 2, 1 + t.alpha, -2 * t.cosW, 1 - t.alpha);
}

Biquad Biquad::LowPass(double sampleRate, double cutoff, double q) {
    Biquad filter;
    filter.SetLowPass(sampleRate, cutoff, q);
    return filter;
}

Biquad Biquad::HighPass(double sampleRate, double cutoff, double q) {
    Terms t = TermsFor(sampleRate, cutoff, q);
    Biquad filter;
    // These three sum to zero, so a constant input fades away.
    filter.Set((1 + t.cosW) / 2, -(1 + t.cosW), (1 + t.cosW) / 2, 1 + t.alpha, -2 * t.cosW, 1 - t.alpha);
    return filter;
}

void Biquad::SetBandPass(double sampleRate, double centre, double q) {
    Terms t = TermsFor(sampleRate, centre, q);
    Set(t.alpha, 0, -t.alpha, 1 + t.alpha, -2 * t.cosW, 1 - t.alpha);
}

Biquad Biquad::BandPass(double sampleRate, double centre, double q) {
    Biquad filter;
    filter.SetBandPass(sampleRate, centre, q);
    return filter;
}

double Biquad::Process(double x) {
    double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older sample moves first, or it would be overwritten.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

} // namespace GenSounds
