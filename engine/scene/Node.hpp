#pragma once
#include "core/Object.hpp"
#include "core/Vec2.hpp"
#include "scene/Component.hpp"
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class SceneManager;

// A scene object: a name, an active flag, a 2D transform, children and components.
// Nodes are owned by their parent; the scene roots are owned by the scene manager.
class Node : public Object {
public:
    explicit Node(std::string name);
    ~Node() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // --- hierarchy
    Node* Parent() const { return _parent; }
    Node& AddChild(std::string name);
    // Moves this node under another parent (nullptr is not allowed; use the scene root).
    void SetParent(Node& parent);
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    Node* Child(std::size_t index) const {
        return index < _children.size() ? _children[index].get() : nullptr;
    }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Finds a descendant by a '/'-separated path of names ("Panel/BTN_Close").
    Node* Find(std::string_view path) const;
    Node* FindChild(std::string_view name) const;
    // Path from the top of the hierarchy, e.g. "SplashScene/BTN_Cover".
    std::string Path() const;

    // --- activity
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- transform (world units, degrees)
    Vec2 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec2 p) { _localPosition = p; }
    Vec2 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec2 s) { _localScale = s; }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    Vec2 Position() const;
    void SetPosition(Vec2 world);
    Vec2 LossyScale() const;
    // Maps a point from this node's local space to world space.
    Vec2 TransformPoint(Vec2 local) const;

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        // Layouts, canvases and views ask the same nodes for the same types every frame, and a
        // dynamic_cast that misses compares type names; the answer is kept per node until a
        // component is attached (components are never taken out, only marked dead).
        const std::type_info& type = typeid(T);
        if (const auto* kept = _lookups.Find(type); kept && (!kept->owner || kept->owner->IsAlive()))
            return static_cast<T*>(kept->found);
        T* found = nullptr;
        const Component* owner = nullptr;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) {
                found = t;
                owner = c.get();
                break;
            }
        _lookups.Keep(type, const_cast<std::remove_const_t<T>*>(found), owner);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) out.push_back(t);
        for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Cancelled when the node is deactivated or destroyed; a fresh token is made on activation.
    CancellationToken LifetimeToken() const { return _lifetime.Token(); }

    // Destroys the node with its children and components: OnDisable and OnDestroy run now, the
    // memory is freed at the end of the frame, so pointers held during this frame stay valid.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

    // Appends every live component at or below this node, in tree order.
    void CollectLive(std::vector<Component*>& out);
    // Changes whenever any node's children, activity or live components change (or a node is
    // freed), so a list made by CollectLive can be kept until then.
    static std::uint64_t StructureVersion();

private:
    friend class SceneManager;
    friend class Component;

    // The last few GetComponent answers (a null one too), in place so a new node allocates nothing.
    class Lookups {
    public:
        struct Entry {
            const std::type_info* type = nullptr;
            void* found = nullptr;            // the T* that was returned
            const Component* owner = nullptr; // the component it is, to notice it died
        };
        const Entry* Find(const std::type_info& type) const {
            for (const Entry& e : _entries)
                if (e.type == &type) return &e;
            return nullptr;
        }
        void Keep(const std::type_info& type, void* found, const Component* owner) {
            _entries[_next] = {&type, found, owner};
            _next = (_next + 1) % _entries.size();
        }
        void Clear() { _entries = {}; }

    private:
        std::array<Entry, 4> _entries{};
        std::size_t _next = 0;
    };

    static void TouchStructure();

    void Attach(std::unique_ptr<Component> component);
    void OnHierarchyActivated();
    void OnHierarchyDeactivated();
    void DestroyRecursive();
    std::unique_ptr<Node> Detach();

    std::string _name;
    bool _activeSelf = true;
    bool _destroyed = false;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    mutable Lookups _lookups;
    Vec2 _localPosition{};
    Vec2 _localScale{1.0f, 1.0f};
    float _localRotation = 0.0f;
    CancellationSource _lifetime;
};

} // namespace Engine
