/*
 * Keeps circle bodies in a Box2D world behind index-and-generation handles, and steps and queries
 * that world. The slot array joins the two sides: a handle names a slot, the slot holds the Box2D
 * body, and the body's user data leads back to the slot. Both queries let Box2D gather candidates
 * by bounding box into one scratch list, sort it by creation sequence and then test the exact
 * circles. That list is a member, so a query overwrites the candidates of the one before it.
 */
#include "physics/PhysicsWorld.hpp"
#include "core/ReserveAtLeast.hpp"
#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
// Accumulated time this close to a whole step counts as one, so float frame lengths do not
// lose a step to rounding.
constexpr double StepSlack = 1e-6;
} // namespace

// Gathers the slot indexes of the fixtures whose boxes meet the query box.
class PhysicsWorld::Collector : public b2QueryCallback {
public:
    Collector(std::vector<std::uint32_t>& out, const std::vector<Slot>& slots, std::uint16_t mask)
        : _out(out), _slots(slots), _mask(mask) {}
    bool ReportFixture(b2Fixture* fixture) override {
        // User data holds the slot index plus one, so a body without any (0) wraps to 0xFFFFFFFF
        // here and fails the range check.
        const auto index = static_cast<std::uint32_t>(fixture->GetBody()->GetUserData().pointer - 1);
        if (index < _slots.size() && (_slots[index].Category & _mask) != 0) _out.push_back(index);
        // True tells Box2D to go on; false would end the query at this fixture.
        return true;
    }

private:
    std::vector<std::uint32_t>& _out;
    const std::vector<Slot>& _slots;
    std::uint16_t _mask;
};

PhysicsWorld::PhysicsWorld(float fixedStep)
    : _world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))), _fixedStep(fixedStep) {
    // Runs the setter's check, so a bad step throws from the constructor too.
    SetFixedStep(fixedStep);
}

// Defined here because the header only forward-declares b2World, and unique_ptr needs the complete
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetFixedStep(float step) {
    // The negated comparison also catches NaN. A zero step would keep the loop in Advance from
    // ending.
    if (!(step > 0.0f) || !std::isfinite(step))
        throw std::invalid_argument("PhysicsWorld: the fixed step must be a positive number");
    _fixedStep = step;
}

BodyHandle PhysicsWorld::CreateCircle(Vec2 position, float radius, std::uint16_t category, int userData) {
    std::uint32_t index;
    if (!_free.empty()) {
        // The generation was raised when the slot was freed, so handles to its former body stay
        // invalid.
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
        // A query reports each body at most once: room for all of them keeps queries from allocating.
        ReserveAtLeast(_scratch, _slots.size());
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(position.x, position.y);
    def.fixedRotation = true;
    def.userData.pointer = static_cast<std::uintptr_t>(index) + 1;
    b2Body* body = _world->CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    // Mass follows area: a circle of twice the radius is four times as heavy when bodies push each
    // other apart.
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = 0xFFFF;
    body->CreateFixture(&fixture);

    Slot& slot = _slots[index];
    slot.Body = body;
    // Age is kept apart from the index, since a reused slot 0 may hold the newest body.
    slot.Sequence = _nextSequence++;
    slot.Radius = radius;
    slot.Category = category;
    slot.UserData = userData;
    ++_liveCount;
    return BodyHandle{index, slot.Generation};
}

// Returns null for an index out of range (as in a default handle), an empty slot or an outdated
// generation. The pointer holds only until CreateCircle grows the slot array.
const PhysicsWorld::Slot* PhysicsWorld::Find(BodyHandle body) const {
    if (body.Index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[body.Index];
    return slot.Body && slot.Generation == body.Generation ? &slot : nullptr;
}

bool PhysicsWorld::IsValid(BodyHandle body) const { return Find(body) != nullptr; }

void PhysicsWorld::DestroyBody(BodyHandle body) {
    if (!Find(body)) return;
    Slot& slot = _slots[body.Index];
    _world->DestroyBody(slot.Body);
    slot.Body = nullptr;
    ++slot.Generation;
    _free.push_back(body.Index);
    --_liveCount;
}

Vec2 PhysicsWorld::GetPosition(BodyHandle body) const {
    const Slot* slot = Find(body);
    if (!slot) return {};
    const b2Vec2& p = slot->Body->GetPosition();
    return {p.x, p.y};
}

// Moves the body at once, without meeting anything in between, and leaves its velocity as it was.
void PhysicsWorld::SetPosition(BodyHandle body, Vec2 position) {
    if (const Slot* slot = Find(body)) slot->Body->SetTransform(b2Vec2(position.x, position.y), 0.0f);
}

void PhysicsWorld::SetVelocity(BodyHandle body, Vec2 velocity) {
    if (const Slot* slot = Find(body)) slot->Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

// Time short of a whole step waits for the next call: with a step of 1/60 s, a dt of 0.04 runs two
// steps and keeps about 0.0067 s.
void PhysicsWorld::Advance(float dt) {
    if (!(dt > 0.0f)) return;
    _accumulator += dt;
    while (_accumulator + StepSlack >= _fixedStep) {
        Step(_fixedStep);
        // A step started within the slack would leave a tiny negative remainder, which is cut to
        // zero.
        _accumulator = std::max(0.0, _accumulator - _fixedStep);
    }
}

// Leaves the accumulator alone, so a direct call uses up none of the time gathered by Advance.
void PhysicsWorld::Step(float dt) { _world->Step(dt, VelocityIterations, PositionIterations); }

// Yields candidates only: Box2D's tree stores slightly enlarged boxes, so callers still need an
// exact test.
void PhysicsWorld::Collect(Vec2 lower, Vec2 upper, std::uint16_t mask) {
    _scratch.clear();
    Collector collector(_scratch, _slots, mask);
    b2AABB box;
    box.lowerBound.Set(lower.x, lower.y);
    box.upperBound.Set(upper.x, upper.y);
    _world->QueryAABB(&collector, box);
}

void PhysicsWorld::SortBySequence() {
    std::sort(_scratch.begin(), _scratch.end(),
              [this](std::uint32_t a, std::uint32_t b) { return _slots[a].Sequence < _slots[b].Sequence; });
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::uint16_t mask, std::vector<int>& out) {
    const Vec2 extent{radius, radius};
    Collect(center - extent, center + extent, mask);
    SortBySequence();
    for (std::uint32_t index : _scratch) {
        const Slot& slot = _slots[index];
        const float reach = radius + slot.Radius;
        // Squared lengths spare a square root: radii 1 and 2 at distance 3 give 9 <= 9, a touch.
        if ((GetPosition({index, slot.Generation}) - center).SqrLength() <= reach * reach)
            out.push_back(slot.UserData);
    }
}

namespace {
// First t in [0, 1] at which from + t * d lies in the circle; 0 when from is inside.
bool SegmentMeetsCircle(Vec2 from, Vec2 d, Vec2 c, float r, float& t) {
    const Vec2 m = from - c;
    const float cc = m.SqrLength() - r * r;
    if (cc <= 0.0f) {
        t = 0.0f;
        return true;
    }
    const float a = d.SqrLength();
    // A segment without length can only hit from inside, which was handled above.
    if (a <= 0.0f) return false;
    const float b = m.x * d.x + m.y * d.y;
    if (b >= 0.0f) return false; // moving away
    const float disc = b * b - a * cc;
    if (disc < 0.0f) return false;
    // Smaller root of a*t^2 + 2*b*t + cc = 0, the point of entry. From (0,0) along (10,0) to a
    // circle at (5,0) of radius 1: a = 100, b = -50, cc = 24, disc = 100, so t = (50 - 10) / 100 =
    // 0.4.
    t = (-b - std::sqrt(disc)) / a;
    return t <= 1.0f;
}
} // namespace

bool PhysicsWorld::RayCastClosest(Vec2 from, Vec2 to, std::uint16_t mask, RayHit& hit) {
    // The box needs its lower corner first, whichever way the segment runs.
    Collect({std::min(from.x, to.x), std::min(from.y, to.y)},
            {std::max(from.x, to.x), std::max(from.y, to.y)}, mask);
    SortBySequence();
    const Vec2 d = to - from;
    bool found = false;
    // Above the largest accepted fraction, 1, so the first hit is taken.
    float best = 2.0f;
    for (std::uint32_t index : _scratch) {
        const Slot& slot = _slots[index];
        float t = 0.0f;
        if (!SegmentMeetsCircle(from, d, GetPosition({index, slot.Generation}), slot.Radius, t)) continue;
        if (t < best) { // strictly smaller: the earlier-created body keeps a tie
            best = t;
            hit.UserData = slot.UserData;
            found = true;
        }
    }
    // On a miss the caller's hit keeps its old content.
    if (found) {
        hit.Fraction = best;
        hit.Point = from + d * best;
    }
    return found;
}

} // namespace Engine
