#pragma once
#include <memory>

namespace Engine {

// Base of every engine object that weak handles can point at. The life token dies with the
// object (or earlier, when it is destroyed but not yet freed), so Ref<T> can tell it is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<void> LifeToken() const { return _life; }
    bool IsAlive() const { return _life != nullptr; }

protected:
    // Marks the object as gone for every handle, while its memory stays valid until it is freed.
    void Kill() { _life.reset(); }

private:
    std::shared_ptr<void> _life;
};

} // namespace Engine
