/*
 * Awake builds two backdrop child nodes, and SetEnv fills them from the current stage's row, once
 * on enabling and again on each wave start. Awake must run before SetEnv, which dereferences both
 * renderers unchecked. CurrentImages reads the same two paths without touching the nodes.
 */
#include "InGame/Stage/StageEnvProvider.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/StageData.hpp"
#include "InGame/Stage/BackdropRenderer.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include <stdexcept>

namespace Brimhold {

void StageEnvProvider::Awake() {
    _behind = &GetNode().AddChild("Behind").AddComponent<BackdropRenderer>();
    _behind->SetSortingLayer(BehindLayer);
    _front = &GetNode().AddChild("Front").AddComponent<BackdropRenderer>();
    _front->SetSortingLayer(FrontLayer);
}

void StageEnvProvider::OnEnable() {
    // The callback captures this, so the token is kept for OnDisable to end the subscription
    // before the component can go away.
    _waveToken = SystemRegistry::Get<StageSystem>().OnWaveStarted.Subscribe([this] { SetEnv(); });
    SetEnv();
}

void StageEnvProvider::OnDisable() {
    if (_waveToken) SystemRegistry::Get<StageSystem>().OnWaveStarted.Unsubscribe(*_waveToken);
    // Cleared so that a second disable does not unsubscribe the same token again.
    _waveToken.reset();
}

std::vector<std::string> StageEnvProvider::CurrentImages() {
    const StageData* stage = SystemRegistry::Get<StageSystem>().Stage();
    if (!stage) return {};
    std::vector<std::string> paths;
    for (const std::string& path : {stage->StageImage(), stage->ObjectImage()})
        if (!path.empty()) paths.push_back(path);
    return paths;
}

void StageEnvProvider::SetEnv() {
    const StageData* stage = SystemRegistry::Get<StageSystem>().Stage();
    // Unlike CurrentImages, which returns an empty list here, showing a stage without a row is an
    // error.
    if (!stage) throw std::runtime_error("[StageEnvProvider] the current stage has no table row");
    auto& resources = SystemRegistry::Get<ResourceSystem>();
    // An empty or missing path leaves the layer without a picture.
    auto load = [&](const std::string& path) {
        return path.empty() ? nullptr : resources.Load<Engine::Sprite>(path);
    };
    // Both layers are set on every call, so an empty path also removes the picture a previous
    // stage left.
    _behind->SetSprite(load(stage->StageImage()));
    _front->SetSprite(load(stage->ObjectImage()));
}

} // namespace Brimhold
