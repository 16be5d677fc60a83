#pragma once

namespace GenSounds {

/// Attack, decay, sustain, release. The note is held for `hold` seconds, then released.
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release);

    /// Level at `t` seconds into a note held for `hold` seconds; 0 once the release is over.
    double At(double t, double hold) const;
    double Release() const { return _release; }

private:
    double Held(double t) const;

    double _attack;
    double _decay;
    double _sustain;
    double _release;
};

} // namespace GenSounds
