/*
 * Plays clips as SDL_mixer chunks on a fixed set of channels, one reserved for music and the
 * others grouped for effects. Create opens the device and records the format it got, which
 * LoadClip needs to work out durations. Volume and mute changes for music meet in
 * ApplyMusicVolume, while an effect gets its volume when it starts, so SetEffectsVolume does not
 * alter effects already sounding.
 */
#include "audio/SdlMixerAudio.hpp"

#include "audio/AudioVolume.hpp"
#include "platform/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

namespace Engine {

namespace {

constexpr int MusicChannel = 0;
constexpr int EffectsGroup = 1;
// Channel 0 is music, which leaves 1 to 23 for effects, so up to 23 can overlap.
constexpr int ChannelCount = 24;

int MixerVolume(float volume) {
    // Scales to the mixer's integer range, where the maximum is 128: 0.5 becomes 64.
    return static_cast<int>(std::lround(AudioVolume::Clamp(volume) * MIX_MAX_VOLUME));
}

// The cast is unchecked, so the clip's data must be a Mix_Chunk. Clips without data, such as
// NullAudio's, give null and the callers ignore them.
Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip) {
    return clip ? static_cast<Mix_Chunk*>(clip->BackendData().get()) : nullptr;
}

} // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device: ") + Mix_GetError());
        // Undoes the successful init above, since no object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(ChannelCount);
    // The music channel is kept out of Mix_PlayChannel(-1) and of the effects group.
    Mix_ReserveChannels(1);
    Mix_GroupChannels(1, ChannelCount - 1, EffectsGroup);

    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    Uint16 format = 0;
    // The device may open with other settings than those requested, so the actual ones are read
    // back.
    Mix_QuerySpec(&audio->_frequency, &format, &audio->_channels);
    audio->_bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Log::Info("Audio device open at " + std::to_string(audio->_frequency) + " Hz");
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    // Playback stops first, then the music clip is released while the mixer is still open, and the
    // audio subsystem goes last.
    Mix_HaltChannel(-1);
    _music.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlMixerAudio::LoadClip(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        Log::Warning("Cannot load sound '" + file.string() + "': " + Mix_GetError());
        return nullptr;
    }
    // Mix_FreeChunk halts any channel still playing the chunk, so a clip may be dropped mid-sound.
    std::shared_ptr<void> data(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
    // The loaded chunk is already converted to the device format, so its length is measured in
    // that. At 44100 Hz, 2 channels and 2 bytes per sample this is 176400 bytes per second, and a
    // chunk of 352800 bytes lasts 2 seconds.
    double bytesPerSecond = static_cast<double>(_frequency) * _channels * _bytesPerSample;
    double duration = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
    return std::make_shared<AudioClip>(file, duration, std::move(data));
}

void SdlMixerAudio::PlayMusic(std::shared_ptr<AudioClip> clip, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr) return;
    Mix_HaltChannel(MusicChannel);
    // Set before the start, so a muted or quiet setting holds from the first sample.
    ApplyMusicVolume();
    if (Mix_PlayChannel(MusicChannel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Cannot play music '" + clip->Name() + "': " + Mix_GetError());
        // The previous track has already been halted, so it must not remain as the current music.
        _music.reset();
        return;
    }
    _music = std::move(clip);
}

void SdlMixerAudio::StopMusic() {
    Mix_HaltChannel(MusicChannel);
    _music.reset();
}

void SdlMixerAudio::SetMusicVolume(float volume) {
    _musicVolume = AudioVolume::Clamp(volume);
    ApplyMusicVolume();
}

void SdlMixerAudio::SetMusicMuted(bool muted) {
    _musicMuted = muted;
    ApplyMusicVolume();
}

void SdlMixerAudio::ApplyMusicVolume() const {
    Mix_Volume(MusicChannel, _musicMuted ? 0 : MixerVolume(_musicVolume));
}

// `_music` stays set after a non-looping track runs out, so the channel has to be asked too.
bool SdlMixerAudio::IsMusicPlaying() const { return _music != nullptr && Mix_Playing(MusicChannel) != 0; }

std::shared_ptr<AudioClip> SdlMixerAudio::CurrentMusic() const { return _music; }

// Halts the longest-running effect when no channel is free; a negative result means there is none
// to use.
int SdlMixerAudio::FreeEffectChannel() const {
    int channel = Mix_GroupAvailable(EffectsGroup);
    if (channel >= 0) return channel;
    channel = Mix_GroupOldest(EffectsGroup);
    if (channel >= 0) Mix_HaltChannel(channel);
    return channel;
}

void SdlMixerAudio::PlayOneShot(std::shared_ptr<AudioClip> clip, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr) return;
    int channel = FreeEffectChannel();
    if (channel < 0) return;
    // The volume is set before the start so the first samples are not heard at the previous level.
    Mix_Volume(channel, MixerVolume(AudioVolume::Clamp(volume) * _effectsVolume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
        Log::Warning("Cannot play sound '" + clip->Name() + "': " + Mix_GetError());
}

void SdlMixerAudio::SetEffectsVolume(float volume) { _effectsVolume = AudioVolume::Clamp(volume); }

} // namespace Engine
