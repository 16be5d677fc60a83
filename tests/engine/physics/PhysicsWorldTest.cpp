/*
 * Places circles in a PhysicsWorld and checks its queries, handles and fixed stepping against
 * distances worked out by hand. Each circle carries a category bit, which queries filter by, and a
 * number that identifies it in the results. Where several bodies qualify, creation order decides,
 * so the order of the CreateCircle calls is part of each expectation.
 */
#include "physics/PhysicsWorld.hpp"
#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::BodyHandle;
using Engine::PhysicsWorld;
using Engine::RayHit;
using Engine::Vec2;

// Separate bits, so a query can combine them with |.
constexpr std::uint16_t Hero = 1;
constexpr std::uint16_t Enemy = 2;
constexpr std::uint16_t Unit = 4;

TEST(PhysicsWorldTest, OverlapReportsMaskedBodiesInCreationOrder) {
    PhysicsWorld world;
    world.CreateCircle({3, 0}, 0.2f, Enemy, 30);
    world.CreateCircle({0, 0}, 0.2f, Hero, 10);
    world.CreateCircle({1, 0}, 0.2f, Enemy, 20);
    world.CreateCircle({-1, 0}, 0.2f, Unit, 40);
    world.CreateCircle({2.3f, 0}, 0.2f, Enemy, 50); // circle edge at 2.1: outside a radius of 2
    std::vector<int> found;
    world.OverlapCircle({0, 0}, 3.0f, Enemy, found);
    EXPECT_EQ(found, (std::vector<int>{30, 20, 50})); // touching at 2.8 counts; order is creation
    found.clear();
    world.OverlapCircle({0, 0}, 2.0f, Enemy | Unit, found);
    // Both circles kept have their near edge at 0.8. The one at 3 begins at 2.8 and drops out too.
    EXPECT_EQ(found, (std::vector<int>{20, 40}));
}

TEST(PhysicsWorldTest, RayFindsClosestAndACircleHoldingItsStart) {
    PhysicsWorld world;
    world.CreateCircle({0, 5}, 0.4f, Enemy, 1);
    world.CreateCircle({0, 2}, 0.2f, Enemy, 2);
    world.CreateCircle({0, 1}, 0.2f, Hero, 3); // other side: never reported
    RayHit hit;
    ASSERT_TRUE(world.RayCastClosest({0, 0}, {0, 6}, Enemy, hit));
    EXPECT_EQ(hit.UserData, 2);
    // The circle at y 2 is entered at 2 - 0.2. The one at 5 was created earlier but is met only at
    // 4.6: distance comes before creation order.
    EXPECT_NEAR(hit.Point.y, 1.8f, 1e-5f);

    // The start lies inside enemy 1: Box2D's ray cast would miss it.
    ASSERT_TRUE(world.RayCastClosest({0.1f, 5.0f}, {0.1f, 5.05f}, Enemy, hit));
    EXPECT_EQ(hit.UserData, 1);
    // The start is 0.1 from a centre with radius 0.4, so the hit is at the start itself.
    EXPECT_FLOAT_EQ(hit.Fraction, 0.0f);

    // At x 1 the ray passes 0.6 clear of even the widest circle.
    EXPECT_FALSE(world.RayCastClosest({1, 0}, {1, 6}, Enemy, hit));
}

TEST(PhysicsWorldTest, RayTieGoesToTheEarlierBody) {
    PhysicsWorld world;
    world.CreateCircle({1, 0.1f}, 0.2f, Enemy, 7);
    world.CreateCircle({1, -0.1f}, 0.2f, Enemy, 8); // met at the same point along the segment
    world.CreateCircle({0.5f, 0}, 0.1f, Enemy, 9);
    RayHit hit;
    ASSERT_TRUE(world.RayCastClosest({0, 0}, {3, 0}, Enemy, hit));
    // Met at x 0.4, ahead of the two tied circles at about 0.83.
    EXPECT_EQ(hit.UserData, 9);
    // A handle written by hand: slots fill from 0, so index 2 is the third circle, and 0 goes with
    // a slot on its first use.
    world.DestroyBody(BodyHandle{2, 0});
    ASSERT_TRUE(world.RayCastClosest({0, 0}, {3, 0}, Enemy, hit));
    EXPECT_EQ(hit.UserData, 7);
}

TEST(PhysicsWorldTest, DestroyedHandleStaysInvalidWhenItsSlotIsReused) {
    PhysicsWorld world;
    const BodyHandle first = world.CreateCircle({0, 0}, 0.2f, Enemy, 1);
    world.DestroyBody(first);
    const BodyHandle second = world.CreateCircle({4, 0}, 0.2f, Enemy, 2);
    // With equal indices, only the other part of the handle can tell the old body from the new
    // one.
    EXPECT_EQ(first.Index, second.Index);
    EXPECT_FALSE(world.IsValid(first));
    EXPECT_TRUE(world.IsValid(second));
    // Acting on the index alone would move the second body.
    world.SetPosition(first, {9, 9}); // ignored
    world.DestroyBody(first);         // ignored
    EXPECT_EQ(world.GetPosition(second), (Vec2{4, 0}));
    EXPECT_EQ(world.BodyCount(), 1u);
}

TEST(PhysicsWorldTest, FixedStepsPushOverlappingBodiesApartWithoutGravity) {
    PhysicsWorld world(0.25f);
    const BodyHandle a = world.CreateCircle({0, 0}, 0.5f, Hero, 1);
    const BodyHandle b = world.CreateCircle({0.5f, 0}, 0.5f, Enemy, 2);
    const BodyHandle c = world.CreateCircle({5, 5}, 0.5f, Enemy, 3);
    world.Advance(0.125f); // half a step: nothing runs yet
    EXPECT_EQ(world.GetPosition(b), (Vec2{0.5f, 0}));
    // Together with the first half step this is 5.125 s, or 20 whole steps. These values are exact
    // in binary, so no step is lost to rounding.
    for (int i = 0; i < 40; ++i) world.Advance(0.125f);
    // The radii add up to 1; the margin leaves room for the slight overlap a contact solver
    // tolerates.
    EXPECT_GT(Vec2::Distance(world.GetPosition(a), world.GetPosition(b)), 0.95f);
    EXPECT_EQ(world.GetPosition(c), (Vec2{5, 5})); // no gravity, no contact: it stays
}

} // namespace
