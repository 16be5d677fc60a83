/*
 * Keeps two node trees, one replaced by each scene load and one that outlives them, and drives
 * their components. LoadScene only notes a name; ProcessPendingLoad later tears down the old tree,
 * builds the new one and tells the listeners. Destroyed nodes wait in a buried list until
 * FreeBuried, so raw pointers taken during a frame stay usable. Update walks a kept component list
 * that is rebuilt when the structure version moves.
 */
#include "scene/SceneManager.hpp"
#include "platform/Log.hpp"
#include "scene/SafeCall.hpp"
#include <stdexcept>

namespace Engine {

namespace {
SceneManager* g_current = nullptr;
}

SceneManager::SceneManager()
    : _sceneRoot(std::make_unique<Node>("<scene>")), _persistentRoot(std::make_unique<Node>("<kept>")) {}

SceneManager::~SceneManager() {
    // Runs before the previous manager is restored, so OnDisable and OnDestroy still find this one
    // if it was current.
    DestroyAll();
    if (g_current == this) g_current = _previous;
}

SceneManager& SceneManager::Current() {
    if (!g_current) throw std::logic_error("No scene manager is running");
    return *g_current;
}

bool SceneManager::HasCurrent() { return g_current != nullptr; }

void SceneManager::SetCurrent(SceneManager* manager) {
    // Setting the current manager again must not make it its own predecessor, or the destructor
    // would restore a dangling pointer.
    if (manager && manager != g_current) manager->_previous = g_current;
    g_current = manager;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) throw std::runtime_error("Unknown scene \"" + name + "\"");
    // A second request before the load is processed replaces the first. The name was checked above
    // and builders are never removed, so the later lookup succeeds.
    _pendingName = name;
}

bool SceneManager::ProcessPendingLoad() {
    if (_pendingName.empty()) return false;
    const std::string name = std::move(_pendingName);
    // Emptied before any callback runs, so a LoadScene made by a dying component, the builder or a
    // listener is kept for the next call.
    _pendingName.clear();
    // The old scene goes first: its components see OnDisable/OnDestroy before the new one wakes.
    _sceneRoot->DestroyRecursive();
    _buried.push_back(std::move(_sceneRoot));
    _sceneRoot = std::make_unique<Node>("<scene>");
    Node::TouchStructure();
    _activeName = name;
    Log::Info("Scene loaded: " + name);
    auto& builder = _builders.at(name);
    // A builder that throws leaves a partly filled scene; the load still counts and the listeners
    // still run.
    SafeCall("Scene \"" + name + "\"", [&] { builder(*_sceneRoot); });
    // Iterates a copy because a listener may add another, which is then first called on the next
    // load.
    auto listeners = _loadedListeners;
    for (auto& listener : listeners) SafeCall("SceneLoaded", [&] { listener(name); });
    return true;
}

Node* SceneManager::FindByPath(std::string_view path) const {
    if (Node* n = _sceneRoot->Find(path)) return n;
    return _persistentRoot->Find(path);
}

void SceneManager::CollectInto(std::vector<Component*>& out) {
    out.clear();
    _persistentRoot->CollectLive(out);
    _sceneRoot->CollectLive(out);
}

std::vector<Component*> SceneManager::Snapshot() {
    std::vector<Component*> live;
    CollectInto(live);
    return live;
}

void SceneManager::Update(float dt) {
    if (_updating) {
        // Re-entered from a component: the outer walk owns the shared list.
        for (auto* c : Snapshot())
            if (c->IsAlive()) c->RunUpdate(dt);
        return;
    }
    // Nodes destroyed during the walk are buried, not freed, so every pointer in the list stays
    // valid until FreeBuried; burying needs a current manager, so this one stands in if none is.
    const bool standIn = g_current == nullptr;
    if (standIn) g_current = this;
    _updating = true;
    if (_updateListVersion != Node::StructureVersion()) {
        CollectInto(_updateList);
        // Most of a screen's components (images, labels, buttons) have no Update of their own.
        std::erase_if(_updateList, [](const Component* c) { return c->_noUpdate; });
        // Changes made during the walk below move the version past this value, so the next Update
        // rebuilds the list.
        _updateListVersion = Node::StructureVersion();
    }
    for (auto* c : _updateList)
        if (c->IsAlive() && !c->_noUpdate) c->RunUpdate(dt);
    _updating = false;
    if (standIn) g_current = nullptr;
}

void SceneManager::BroadcastPause(bool paused) {
    auto live = Snapshot();
    for (auto* c : live) {
        // An earlier callback in this loop may have killed the component.
        if (!c->IsAlive()) continue;
        SafeCall("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void SceneManager::BroadcastQuit() {
    auto live = Snapshot();
    for (auto* c : live) {
        if (!c->IsAlive()) continue;
        SafeCall("OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

void SceneManager::FreeBuried() {
    if (_buried.empty()) return;
    _buried.clear();
    // The kept update list may point into the nodes just freed; a new version stops it from being
    // reused.
    Node::TouchStructure();
}

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    _loadedListeners.push_back(std::move(listener));
}

void SceneManager::DestroyAll() {
    if (_sceneRoot) _sceneRoot->DestroyRecursive();
    if (_persistentRoot) _persistentRoot->DestroyRecursive();
    _buried.clear();
}

} // namespace Engine
