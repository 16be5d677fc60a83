#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

/// A loaded sound, as handed out by an audio backend. The backend's own data (decoded samples) sits
/// behind an opaque pointer that frees itself when the last handle goes.
class AudioClip {
public:
    AudioClip(std::filesystem::path path, double durationSeconds, std::shared_ptr<void> backendData = {});

    /// The file name without extension ("Splash" for Sounds/BGM/Splash.wav).
    const std::string& Name() const { return _name; }
    const std::filesystem::path& Path() const { return _path; }
    /// 0 when the length is not known.
    double DurationSeconds() const { return _durationSeconds; }
    const std::shared_ptr<void>& BackendData() const { return _backendData; }

private:
    std::filesystem::path _path;
    std::string _name;
    double _durationSeconds;
    std::shared_ptr<void> _backendData;
};

} // namespace Engine
