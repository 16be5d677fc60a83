/*
 * Builds a clip handle and derives its name from the file path.
 */
#include "audio/AudioClip.hpp"

namespace Engine {

// `_name` reads the member `_path`, which must stay declared before it, because the parameter has
// already been moved from.
AudioClip::AudioClip(std::filesystem::path path, double durationSeconds, std::shared_ptr<void> backendData)
    : _path(std::move(path)), _name(_path.stem().string()), _durationSeconds(durationSeconds),
      _backendData(std::move(backendData)) {}

} // namespace Engine
