#pragma once

#include <functional>
#include <vector>

namespace GenSounds {

/// One band-limited cycle, built from harmonics below the Nyquist frequency of the note it plays.
class Wavetable {
public:
    /// `amplitude(h)` for harmonic h = 1, 2, …; harmonics above `maxFrequency` are left out.
    Wavetable(const std::function<double(int)>& amplitude, double noteFrequency, double maxFrequency);

    static Wavetable Saw(double noteFrequency, double maxFrequency);
    static Wavetable Square(double noteFrequency, double maxFrequency);

    /// `phase` in cycles (any value; only the fraction counts).
    double At(double phase) const;

private:
    std::vector<double> _table;
};

} // namespace GenSounds
