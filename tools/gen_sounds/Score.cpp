/*
 * Converts bars and beats to seconds and adds sounds to one looping mix, rendered note by note in
 * Play or ready-made in Hit.
 */
#include "Score.hpp"

namespace GenSounds {

Score::Score(double beatsPerMinute, int beatsPerBar, int bars)
    : _beatSeconds(60.0 / beatsPerMinute), _beatsPerBar(beatsPerBar), _bars(bars),
      _mix(60.0 / beatsPerMinute * beatsPerBar * bars, true) {}

// With 4 beats of 0.75 seconds, bar 2 beat 1.5 is 9.5 * 0.75 = 7.125 seconds.
double Score::SecondsAt(int bar, double beat) const { return (bar * _beatsPerBar + beat) * _beatSeconds; }

void Score::Play(const std::vector<Note>& notes, const Instrument& instrument, double gain, double legato) {
    for (const Note& note : notes)
        _mix.Add(SecondsAt(note.Bar, note.Beat), instrument(note.Midi, note.Beats * _beatSeconds * legato),
                 gain);
}

void Score::Hit(int bar, double beat, const std::vector<float>& sound, double gain) {
    _mix.Add(SecondsAt(bar, beat), sound, gain);
}

} // namespace GenSounds
