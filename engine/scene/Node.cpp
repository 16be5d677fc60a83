/*
 * Keeps a tree of nodes in which each parent owns its children, and passes activation,
 * deactivation and destruction down to the components. A node counts as active only if it and all
 * its ancestors are, so SetActive, SetParent and Attach check the chain before any callback runs.
 * Positions are stored relative to the parent and composed on demand. Structural changes raise one
 * global version number shared by all nodes.
 */
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
std::uint64_t g_structureVersion = 1;
} // namespace

std::uint64_t Node::StructureVersion() { return g_structureVersion; }
void Node::TouchStructure() { ++g_structureVersion; }

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() { TouchStructure(); }

Node& Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name));
    Node& ref = *child;
    child->_parent = this;
    _children.push_back(std::move(child));
    TouchStructure();
    return ref;
}

// Hands ownership to the caller, who destroys the node by dropping the result. A root has no owner
// here and gives null.
std::unique_ptr<Node> Node::Detach() {
    if (!_parent) return nullptr;
    auto& siblings = _parent->_children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    TouchStructure();
    return self;
}

void Node::SetParent(Node& parent) {
    if (&parent == _parent || &parent == this) return;
    for (const Node* p = &parent; p; p = p->_parent)
        if (p == this) return; // refuse cycles
    const bool wasActive = ActiveInHierarchy();
    const Vec2 world = Position();
    auto self = Detach();
    if (!self) return;
    self->_parent = &parent;
    parent._children.push_back(std::move(self));
    TouchStructure();
    // Done after relinking, since the new parent's transform decides the local position. Only the
    // position is preserved; local rotation and scale carry over unchanged.
    SetPosition(world);
    const bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) OnHierarchyDeactivated();
    if (!wasActive && nowActive) OnHierarchyActivated();
}

int Node::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const int current = SiblingIndex();
    // The index counts places after removal: moving A in [A, B, C] to 2 leaves [B, C] and inserts
    // at its end, giving [B, C, A].
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, std::move(self));
    TouchStructure();
}

Node* Node::FindChild(std::string_view name) const {
    for (auto& child : _children)
        if (!child->_destroyed && child->_name == name) return child.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        current = current->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path never leaves this node, and that counts as not found.
    return const_cast<Node*>(current == this ? nullptr : current);
}

// The topmost node's name is left out, so Button under UI under the root gives "UI/Button".
std::string Node::Path() const {
    if (!_parent || !_parent->_parent) return _name;
    return _parent->Path() + "/" + _name;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_activeSelf || n->_destroyed) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    const bool parentActive = !_parent || _parent->ActiveInHierarchy();
    _activeSelf = active;
    TouchStructure();
    if (!parentActive) return;
    if (active)
        OnHierarchyActivated();
    else
        OnHierarchyDeactivated();
}

void Node::OnHierarchyActivated() {
    // Renewed before the components are enabled, and cancelled after they stop in
    // OnHierarchyDeactivated, so it spans their active time.
    _lifetime.Renew();
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RunEnable();
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_activeSelf) _children[i]->OnHierarchyActivated();
}

void Node::OnHierarchyDeactivated() {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_activeSelf) _children[i]->OnHierarchyDeactivated();
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RunDisable();
    _lifetime.Cancel();
}

void Node::Attach(std::unique_ptr<Component> component) {
    component->_node = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    _lookups.Clear();
    TouchStructure();
    if (ActiveInHierarchy()) ref.RunEnable();
}

Vec2 Node::LossyScale() const {
    Vec2 s = _localScale;
    for (const Node* p = _parent; p; p = p->_parent) s = {s.x * p->_localScale.x, s.y * p->_localScale.y};
    return s;
}

// Applies scale, rotation and offset at each level, from this node up to the root. With a parent
// at (10, 0) scaled by 2, a child at local (3, 0) has its origin at (3 * 2 + 10, 0) = (16, 0).
Vec2 Node::TransformPoint(Vec2 local) const {
    Vec2 p = local;
    for (const Node* n = this; n; n = n->_parent) {
        p = {p.x * n->_localScale.x, p.y * n->_localScale.y};
        if (n->_localRotation != 0.0f) {
            const float r = n->_localRotation * kDegToRad;
            p = {p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
        }
        p += n->_localPosition;
    }
    return p;
}

Vec2 Node::Position() const { return TransformPoint({0, 0}); }

void Node::SetPosition(Vec2 world) {
    if (!_parent) {
        _localPosition = world;
        return;
    }
    // Invert the parent's transform for this point.
    const Vec2 origin = _parent->TransformPoint({0, 0});
    // ex and ey are the parent's axes in world space, and Cramer's rule solves for the local
    // point. For a parent at (10, 0) scaled by 2 and world (16, 0), d = (6, 0) and det = 4, giving
    // (12 / 4, 0) = (3, 0).
    const Vec2 ex = _parent->TransformPoint({1, 0}) - origin;
    const Vec2 ey = _parent->TransformPoint({0, 1}) - origin;
    const Vec2 d = world - origin;
    const float det = ex.x * ey.y - ex.y * ey.x;
    // A parent scaled to zero on an axis cannot be inverted, so the old local position stays.
    if (std::fabs(det) < 1e-12f) return;
    _localPosition = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
}

void Node::CollectLive(std::vector<Component*>& out) {
    if (!_activeSelf || _destroyed) return;
    for (auto& c : _components)
        if (c->_live) out.push_back(c.get());
    for (auto& child : _children) child->CollectLive(out);
}

void Node::DestroyRecursive() {
    if (_destroyed) return;
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->DestroyRecursive();
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RunDestroy();
    _destroyed = true;
    TouchStructure();
    _lifetime.Cancel();
    Kill();
}

void Node::Destroy() {
    if (_destroyed) return;
    // Callbacks run while the node is still linked to its parent; it is detached afterwards.
    DestroyRecursive();
    if (auto self = Detach()) {
        if (SceneManager::HasCurrent()) SceneManager::Current().Bury(std::move(self));
        // Without a frame loop there is no later moment to free it; free it now.
    }
}

} // namespace Engine
