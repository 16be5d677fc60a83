// Synthesizes the game's music and sound effects into an asset folder, deterministically:
//   gen_sounds <assets-dir>
#include "MusicTracks.hpp"
#include "SoundEffects.hpp"
#include "Track.hpp"
#include "WavWriter.hpp"

#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Pairs a path below the asset folder, without its extension, with the function that renders the
// sound.
struct Sound {
    const char* ResourcePath;
    std::function<GenSounds::Track()> Make;
};

const std::vector<Sound>& AllSounds() {
    using namespace GenSounds;
    // Built on the first call and kept until exit, so the returned reference stays valid. The
    // makers are only stored here; rendering waits until main calls Make.
    static const std::vector<Sound> sounds = {
        {"Sounds/BGM/Splash", MusicTracks::Splash},
        {"Sounds/BGM/Stage", MusicTracks::Stage},
        {"Sounds/BGM/Dungeon_00", MusicTracks::Dungeon00},
        {"Sounds/BGM/Dungeon_01", MusicTracks::Dungeon01},
        {"Sounds/SFX/HeroAttack", SoundEffects::HeroAttack},
        {"Sounds/SFX/CoinDrop", SoundEffects::CoinDrop},
        {"Sounds/SFX/Gacha", SoundEffects::Gacha},
        {"Sounds/UIs/Button", SoundEffects::Button},
        {"Sounds/UIs/Button_Lock", SoundEffects::ButtonLock},
    };
    return sounds;
}

// Peaks at -3 dBFS leave room for the mixer to sum music and effects without clipping.
constexpr double PeakDb = 3.0;

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 marks wrong usage, and 1 a failure while generating.
    if (argc != 2) {
        std::cerr << "usage: gen_sounds <assets-dir>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        for (const Sound& sound : AllSounds()) {
            std::filesystem::path file = root / (std::string(sound.ResourcePath) + ".wav");
            // Needed before writing, since std::ofstream does not create folders; a folder that
            // already exists is no error.
            std::filesystem::create_directories(file.parent_path());
            GenSounds::Track track = sound.Make();
            // Only one-shots get the 30 ms fade, as in a loop it would leave a dip at the seam. It
            // comes before Normalize so that the peak is measured on the final samples.
            if (!track.IsLoop()) track.FadeOut(0.03);
            track.Normalize(PeakDb);
            GenSounds::WavWriter::WriteMono16(file, track.Samples(), GenSounds::Track::SampleRate);
        }
    } catch (const std::exception& e) {
        // The first failure ends the run, and sounds written before it stay on disk.
        std::cerr << "gen_sounds: " << e.what() << "\n";
        return 1;
    }
    std::cout << "gen_sounds: wrote " << AllSounds().size() << " sounds to " << root.string() << "\n";
    return 0;
}
