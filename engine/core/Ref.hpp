#pragma once
#include "core/Object.hpp"
#include <memory>

namespace Engine {

// A weak handle to an engine object: Get() is null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) { Reset(object); } // NOLINT: implicit from a pointer is the point of a handle

    void Reset(T* object = nullptr) {
        _ptr = object;
        _life = object ? static_cast<const Object*>(object)->LifeToken() : std::weak_ptr<void>{};
    }
    T* Get() const { return (_ptr && !_life.expired()) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _life;
};

} // namespace Engine
