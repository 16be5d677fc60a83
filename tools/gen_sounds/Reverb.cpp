/*
 * Produces the echo alone, without the direct sound. Each Process call moves every delay line on
 * by one sample, so it must be called once per sample.
 */
#include "Reverb.hpp"

namespace GenSounds {

Reverb::Reverb(double sampleRate, double roomSize) {
    // Mutually prime-ish delays so the echoes do not pile up on one pitch.
    for (double ms : {29.7, 37.1, 41.1, 43.7}) {
        Comb comb;
        // The length is the delay in samples: 29.7 ms at 44100 Hz gives 1309. It must be at least
        // 1, as Run wraps its index by it.
        comb.buffer.assign(static_cast<std::size_t>(ms * 0.001 * sampleRate), 0.0);
        // Must stay below 1 for echoes to fade; roomSize 1 gives 0.82.
        comb.feedback = 0.70 + 0.12 * roomSize;
        comb.damp = 0.35;
        _combs.push_back(comb);
    }
    for (double ms : {5.0, 1.7}) {
        AllPass pass;
        pass.buffer.assign(static_cast<std::size_t>(ms * 0.001 * sampleRate), 0.0);
        _allPasses.push_back(pass);
    }
}

double Reverb::Run(Comb& comb, double x) {
    double out = comb.buffer[comb.index];
    // Smooths what is fed back, so high frequencies die sooner on each round.
    comb.store = out * (1 - comb.damp) + comb.store * comb.damp;
    comb.buffer[comb.index] = x + comb.store * comb.feedback;
    comb.index = (comb.index + 1) % comb.buffer.size();
    return out;
}

double Reverb::Run(AllPass& pass, double x) {
    constexpr double Gain = 0.6;
    double delayed = pass.buffer[pass.index];
    double out = delayed - Gain * x;
    pass.buffer[pass.index] = x + Gain * delayed;
    pass.index = (pass.index + 1) % pass.buffer.size();
    return out;
}

double Reverb::Process(double x) {
    double sum = 0;
    for (Comb& comb : _combs) sum += Run(comb, x);
    sum *= 0.25;
    for (AllPass& pass : _allPasses) sum = Run(pass, sum);
    return sum;
}

} // namespace GenSounds
