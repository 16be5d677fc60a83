/*
 * Computes a note's level from its settings and the time alone, so moments can be asked for in any
 * order.
 */
#include "Envelope.hpp"

#include <algorithm>

namespace GenSounds {

// The small floor keeps the divisions by these times away from zero.
Envelope::Envelope(double attack, double decay, double sustain, double release)
    : _attack(std::max(attack, 1e-4)), _decay(std::max(decay, 1e-4)), _sustain(sustain),
      _release(std::max(release, 1e-4)) {}

double Envelope::Held(double t) const {
    if (t < _attack) {
        double x = t / _attack;
        return x * x * (3 - 2 * x); // smoothstep: a soft start without a click
    }
    if (t < _attack + _decay) return 1.0 - (1.0 - _sustain) * (t - _attack) / _decay;
    return _sustain;
}

double Envelope::At(double t, double hold) const {
    if (t < 0) return 0;
    if (t < hold) return Held(t);
    double x = (t - hold) / _release;
    if (x >= 1) return 0;
    // Release starts from the level reached at `hold`, even mid-attack; halfway through, a quarter
    // of it remains.
    double fall = 1 - x;
    return Held(hold) * fall * fall;
}

} // namespace GenSounds
