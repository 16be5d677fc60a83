#pragma once
#include "core/Vec2.hpp"
#include <cstdint>
#include <memory>
#include <vector>

class b2World;
class b2Body;

namespace Engine {

// A body of the world. The generation makes a handle of a destroyed body invalid even after its
// slot serves a new body.
struct BodyHandle {
    std::uint32_t Index = 0xFFFFFFFFu;
    std::uint32_t Generation = 0;
    constexpr bool operator==(const BodyHandle&) const = default;
};

// The closest body a segment meets.
struct RayHit {
    int UserData = 0;
    Vec2 Point;
    float Fraction = 0.0f; // 0 at the segment's start, 1 at its end
};

// A zero-gravity 2D world of circle bodies with a category bit each and an integer user data.
// Every body makes contact with every category, so overlapping bodies are pushed apart at each
// fixed step. Queries are filtered by a mask over the categories and report bodies in creation
// order (ties of the ray query too), never in pointer or tree order, so runs repeat exactly.
class PhysicsWorld {
public:
    explicit PhysicsWorld(float fixedStep = 1.0f / 60.0f);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyHandle CreateCircle(Vec2 position, float radius, std::uint16_t category, int userData);
    // A handle that is no longer valid is ignored.
    void DestroyBody(BodyHandle body);
    bool IsValid(BodyHandle body) const;
    std::size_t BodyCount() const { return _liveCount; }

    // Invalid handles read zero and ignore writes.
    Vec2 GetPosition(BodyHandle body) const;
    void SetPosition(BodyHandle body, Vec2 position);
    void SetVelocity(BodyHandle body, Vec2 velocity);

    float FixedStep() const { return _fixedStep; }
    void SetFixedStep(float step);
    // Scaled frame time: runs one fixed step for each whole step accumulated.
    void Advance(float dt);
    // One solver step of dt seconds.
    void Step(float dt);

    // User data of every body of the mask whose circle overlaps the query circle (touching
    // counts), appended to `out` in creation order.
    void OverlapCircle(Vec2 center, float radius, std::uint16_t mask, std::vector<int>& out);
    // The body of the mask that the segment meets first. A circle that contains the start is met
    // at fraction 0, which Box2D's own ray cast misses. Ties go to the earlier-created body.
    bool RayCastClosest(Vec2 from, Vec2 to, std::uint16_t mask, RayHit& hit);

private:
    struct Slot {
        b2Body* Body = nullptr;
        std::uint32_t Generation = 0;
        std::uint64_t Sequence = 0; // creation order
        float Radius = 0.0f;
        std::uint16_t Category = 0;
        int UserData = 0;
    };
    class Collector;

    const Slot* Find(BodyHandle body) const;
    void Collect(Vec2 lower, Vec2 upper, std::uint16_t mask);
    void SortBySequence();

    std::unique_ptr<b2World> _world;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _scratch; // slot indexes of a query, reused
    std::uint64_t _nextSequence = 1;
    std::size_t _liveCount = 0;
    float _fixedStep;
    double _accumulator = 0.0;
};

} // namespace Engine
