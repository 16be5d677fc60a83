/*
 * Picks the audio backend, turning a null result from SdlMixerAudio::Create into a NullAudio so
 * that callers get a backend either way.
 */
#include "audio/AudioBackendFactory.hpp"

#include "audio/NullAudio.hpp"
#include "audio/SdlMixerAudio.hpp"
#include "platform/Log.hpp"

namespace Engine {

std::unique_ptr<IAudioBackend> AudioBackendFactory::CreateAudioBackend(bool headless) {
    if (headless) return std::make_unique<NullAudio>();
    if (std::unique_ptr<SdlMixerAudio> real = SdlMixerAudio::Create()) return real;
    Log::Warning("Continuing without sound");
    return std::make_unique<NullAudio>();
}

} // namespace Engine
