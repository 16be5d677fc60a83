#pragma once

#include "Track.hpp"

#include <functional>
#include <vector>

namespace GenSounds {

/// A note in a part: bar (from 0), beat within the bar (may be fractional), length in beats, pitch.
struct Note {
    int Bar;
    double Beat;
    double Beats;
    int Midi;
};

/// Renders an instrument's note: pitch and how long it is held, in seconds.
using Instrument = std::function<std::vector<float>(int midi, double holdSeconds)>;

/// A looping piece in bars and beats over one Track.
class Score {
public:
    Score(double beatsPerMinute, int beatsPerBar, int bars);

    double BeatSeconds() const { return _beatSeconds; }
    double BarSeconds() const { return _beatSeconds * _beatsPerBar; }
    int Bars() const { return _bars; }
    int BeatsPerBar() const { return _beatsPerBar; }
    Track& Mix() { return _mix; }

    /// Plays each note on the instrument; a note is held a little under its written length (`legato`).
    void Play(const std::vector<Note>& notes, const Instrument& instrument, double gain,
              double legato = 0.95);
    /// Drops a sound in at a bar and beat.
    void Hit(int bar, double beat, const std::vector<float>& sound, double gain);

private:
    double SecondsAt(int bar, double beat) const;

    double _beatSeconds;
    int _beatsPerBar;
    int _bars;
    Track _mix;
};

} // namespace GenSounds
