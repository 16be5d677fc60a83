/*
 * Sums sine harmonics into one stored cycle, which At then reads at a given phase by linear
 * interpolation. The cost of the harmonics is paid once per table instead of once per sample.
 */
#include "Wavetable.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GenSounds {

namespace {

constexpr int TableSize = 2048;
constexpr int MaxHarmonics = 64;

} // namespace

Wavetable::Wavetable(const std::function<double(int)>& amplitude, double noteFrequency, double maxFrequency)
    : _table(TableSize + 1, 0.0) {
    // Stops at the first harmonic that reaches maxFrequency, so a table suits its own note and
    // lower ones; a higher note could alias.
    for (int h = 1; h <= MaxHarmonics && h * noteFrequency < maxFrequency; ++h) {
        double a = amplitude(h);
        if (a == 0) continue;
        for (int i = 0; i < TableSize; ++i)
            _table[i] += a * std::sin(2.0 * std::numbers::pi * h * i / TableSize);
    }
    // The extra entry repeats the first, so At can read index + 1 without wrapping.
    _table[TableSize] = _table[0];
}

Wavetable Wavetable::Saw(double noteFrequency, double maxFrequency) {
    return Wavetable([](int h) { return 1.0 / h; }, noteFrequency, maxFrequency);
}

Wavetable Wavetable::Square(double noteFrequency, double maxFrequency) {
    return Wavetable([](int h) { return h % 2 == 1 ? 1.0 / h : 0.0; }, noteFrequency, maxFrequency);
}

double Wavetable::At(double phase) const {
    double position = (phase - std::floor(phase)) * TableSize;
    // A tiny negative phase can round up to a full cycle, giving position 2048. The cap then
    // yields index 2047 and fraction 1, which reads the repeated entry.
    int index = std::min(static_cast<int>(position), TableSize - 1);
    double fraction = position - index;
    return _table[index] + (_table[index + 1] - _table[index]) * fraction;
}

} // namespace GenSounds
