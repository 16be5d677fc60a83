/*
 * Plays nothing, but updates music and volume state and appends each request to Calls, which
 * CallsOf filters by method name. Volumes are clamped before they are recorded, so the log holds
 * the effective value and not the raw argument.
 */
#include "audio/NullAudio.hpp"

#include "audio/AudioVolume.hpp"
#include "audio/WavInfo.hpp"
#include "platform/Log.hpp"

#include <algorithm>
#include <iterator>

namespace Engine {

std::shared_ptr<AudioClip> NullAudio::LoadClip(const std::filesystem::path& file) {
    // Recorded before the file check, so failed loads show up in the log as well.
    Calls.push_back({"LoadClip", file.generic_string()});
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("Sound file '" + file.string() + "' not found");
        return nullptr;
    }
    std::optional<WavInfo> info = WavInfo::ReadFile(file);
    // An existing file whose header cannot be parsed still yields a clip, with a duration of 0.
    return std::make_shared<AudioClip>(file, info ? info->DurationSeconds() : 0.0);
}

void NullAudio::PlayMusic(std::shared_ptr<AudioClip> clip, bool loop) {
    // The name has to be taken before the clip is moved into `_music` below.
    Calls.push_back({"PlayMusic", clip ? clip->Name() : std::string(), loop});
    if (!clip) return;
    _music = std::move(clip);
    _musicLoop = loop;
}

void NullAudio::StopMusic() {
    // Logs the track being stopped, so this must come before the reset; the name is empty when no
    // music was set.
    Calls.push_back({"StopMusic", _music ? _music->Name() : std::string()});
    _music.reset();
}

void NullAudio::SetMusicVolume(float volume) {
    _musicVolume = AudioVolume::Clamp(volume);
    Calls.push_back({"SetMusicVolume", {}, false, _musicVolume});
}

void NullAudio::SetMusicMuted(bool muted) {
    _musicMuted = muted;
    Calls.push_back({"SetMusicMuted", {}, muted});
}

bool NullAudio::IsMusicPlaying() const { return _music != nullptr; }

std::shared_ptr<AudioClip> NullAudio::CurrentMusic() const { return _music; }

void NullAudio::PlayOneShot(std::shared_ptr<AudioClip> clip, float volume) {
    // The value is the clamped request alone; the effects volume is not multiplied in.
    Calls.push_back({"PlayOneShot", clip ? clip->Name() : std::string(), false, AudioVolume::Clamp(volume)});
}

void NullAudio::SetEffectsVolume(float volume) {
    _effectsVolume = AudioVolume::Clamp(volume);
    Calls.push_back({"SetEffectsVolume", {}, false, _effectsVolume});
}

std::vector<NullAudio::Call> NullAudio::CallsOf(std::string_view method) const {
    std::vector<Call> result;
    std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(result),
                 [method](const Call& call) { return call.Method == method; });
    return result;
}

} // namespace Engine
