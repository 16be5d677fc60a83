#pragma once

#include <vector>

namespace GenSounds {

/// A Schroeder room: four damped combs in parallel, then two all-passes in series.
class Reverb {
public:
    Reverb(double sampleRate, double roomSize);
    double Process(double x);

private:
    struct Comb {
        std::vector<double> buffer;
        std::size_t index = 0;
        double feedback = 0;
        double damp = 0;
        double store = 0;
    };
    struct AllPass {
        std::vector<double> buffer;
        std::size_t index = 0;
    };

    static double Run(Comb& comb, double x);
    static double Run(AllPass& pass, double x);

    std::vector<Comb> _combs;
    std::vector<AllPass> _allPasses;
};

} // namespace GenSounds
