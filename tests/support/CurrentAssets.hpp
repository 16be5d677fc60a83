#pragma once
#include "assets/Resources.hpp"
#include "support/AssetOverrides.hpp"

namespace TestSupport {

// The shared asset overrides, installed as the process's current resources.
class CurrentAssets : public AssetOverrides {
public:
    CurrentAssets() {
        Install(_resources);
        Engine::Resources::SetCurrent(&_resources);
    }
    ~CurrentAssets() { Engine::Resources::SetCurrent(nullptr); }
    CurrentAssets(const CurrentAssets&) = delete;
    CurrentAssets& operator=(const CurrentAssets&) = delete;

private:
    Engine::Resources _resources;
};

} // namespace TestSupport
