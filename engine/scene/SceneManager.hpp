#pragma once
#include "scene/Node.hpp"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Scenes by name: each registered builder fills a fresh scene root. A load requested during a
// frame takes effect at the start of the next one. Nodes moved under the persistent root survive loads.
class SceneManager {
public:
    using Builder = std::function<void(Node& sceneRoot)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Current();
    static bool HasCurrent();
    static void SetCurrent(SceneManager* manager);

    void Register(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const { return _builders.count(name) != 0; }
    // Requests a scene; an unknown name throws at once.
    void LoadScene(const std::string& name);
    // Applies a requested load now. Called by the frame loop (and tests).
    bool ProcessPendingLoad();
    const std::string& ActiveSceneName() const { return _activeName; }
    const std::string& PendingSceneName() const { return _pendingName; }

    Node& SceneRoot() { return *_sceneRoot; }
    Node& PersistentRoot() { return *_persistentRoot; }
    // A new top-level node of the active scene.
    Node& CreateNode(std::string name) { return _sceneRoot->AddChild(std::move(name)); }
    void DontDestroyOnLoad(Node& node) { node.SetParent(*_persistentRoot); }
    // A node by its path from the top ("SplashScene/BTN_Cover"); scene nodes first, then kept ones.
    Node* FindByPath(std::string_view path) const;

    // Updates every live component (kept nodes first, then the scene), on a snapshot. The list is
    // made again only when the scene's structure changed since the last frame.
    void Update(float dt);
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    void Bury(std::unique_ptr<Node> node) { _buried.push_back(std::move(node)); }
    void FreeBuried();

    // Called after each scene load with the new scene's name.
    void AddSceneLoadedListener(std::function<void(const std::string&)> listener);

    // Destroys both roots (used at shutdown, so components see OnDisable/OnDestroy in order).
    void DestroyAll();

private:
    std::vector<Component*> Snapshot();
    void CollectInto(std::vector<Component*>& out);

    std::map<std::string, Builder> _builders;
    std::unique_ptr<Node> _sceneRoot;
    std::unique_ptr<Node> _persistentRoot;
    std::vector<std::unique_ptr<Node>> _buried;
    std::string _activeName;
    std::string _pendingName;
    std::vector<std::function<void(const std::string&)>> _loadedListeners;
    SceneManager* _previous = nullptr;
    // Reused every frame so an idle frame allocates nothing; a nested Update uses its own list.
    std::vector<Component*> _updateList;
    std::uint64_t _updateListVersion = 0; // Node::StructureVersion() the list was made at
    bool _updating = false;
};

} // namespace Engine
