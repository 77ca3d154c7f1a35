/*
 * Starts tweens on an object, advances the scene by set times and compares its position, rotation
 * or scale with values worked out by hand. TweenFixture supplies a scene with one object; a call
 * such as Move starts a tween, chained calls such as Time and Ease shape it, and it progresses as
 * the scene advances. Count shows whether ended tweens have been let go. Linear easing is used
 * where a value halfway has to be easy to predict.
 */
#include <gtest/gtest.h>

#include "engine/easing.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Ease;

namespace {
const std::string kAssets = CAKE_TEST_FIXTURES "/engine_assets";

// The scene is declared before the handle, so it exists when the constructor adds the object and
// is destroyed after the handle.
struct TweenFixture {
    SceneTest t{nullptr, kAssets};
    engine::ObjectHandle obj;
    TweenFixture() { obj = t.World().AddToScene(t.World().NewObject("Thing")); }
    engine::Tweens& tw() { return t.World().GetTweens(); }
};
}  // namespace

TEST(Tween, RotateToAtASpeedTakesDistanceOverSpeed) {
    TweenFixture f;
    f.obj->SetRotation(40);
    // Five degrees at ten per second take 0.5 s, so 0.25 s gives 40 + 2.5 = 42.5.
    f.tw().RotateTo(f.obj, 45).Speed(10).Ease(Ease::Linear);
    f.t.Advance(0.25f);
    EXPECT_NEAR(f.obj->Rotation(), 42.5f, 0.2f);
    f.t.Advance(0.25f);
    EXPECT_NEAR(f.obj->Rotation(), 45.0f, 1e-3f);
    EXPECT_EQ(f.tw().Count(), 0) << "done after 0.5 s";
}

TEST(Tween, RotateToTakesTheShorterWayRound) {
    TweenFixture f;
    f.obj->SetRotation(350);
    f.tw().RotateTo(f.obj, 10).Time(1).Ease(Ease::Linear);
    f.t.Advance(0.5f);
    // The short way from 350 to 10 is +20, so half of it reads 360 and is not folded back to 0.
    // The long way round would be near 180 here.
    EXPECT_NEAR(f.obj->Rotation(), 360.0f, 0.5f);
}

TEST(Tween, ANewMoveReplacesTheRunningMoveButKeepsOtherChannels) {
    TweenFixture f;
    f.tw().Move(f.obj, {10, 0, 0}).Time(1).Ease(Ease::Linear);
    f.tw().RotateBy(f.obj, 90).Time(1).Ease(Ease::Linear);
    f.t.Advance(0.5f);
    // MoveY shares the position channel with Move, so it stops that one at x = 5. The rotation is
    // on another channel and uses its remaining 0.5 s.
    f.tw().MoveY(f.obj, 4).Time(0.5f).Ease(Ease::Linear);
    f.t.Advance(1.0f);
    EXPECT_NEAR(f.obj->Position().x, 5.0f, 0.2f) << "the first move stopped where it was";
    EXPECT_NEAR(f.obj->Position().y, 4.0f, 1e-4f) << "the unnamed axis kept its value";
    EXPECT_NEAR(f.obj->Rotation(), 90.0f, 1e-3f) << "the rotation ran on";
}

TEST(Tween, ANewRotationReplacesTheRunningRotation) {
    TweenFixture f;
    f.tw().RotateBy(f.obj, 360).Time(1).Ease(Ease::Linear);
    f.t.Advance(0.5f);
    f.tw().ShakeRotation(f.obj, -7).Time(0.3f).Ease(Ease::Linear);
    // The spin has reached about 180 here. If it ran on beside the shake, the angle would end near
    // 360 and not at this base.
    const float base = f.obj->Rotation();
    f.t.Advance(1.0f);
    EXPECT_NEAR(f.obj->Rotation(), base, 1e-3f) << "the shake ends where it began; the spin is gone";
}

TEST(Tween, DelayEasingLoopAndLocalSpace) {
    TweenFixture f;
    auto parent = f.t.World().AddToScene(f.t.World().NewObject("Parent"));
    parent->SetPosition({100, 0, 0});
    f.obj->SetParent(parent.Raw());
    f.obj->SetLocalPosition({0, 0, 0});
    // The tween waits until 0.5 s, reaches 1 at 1.5 s and is back at 0 at 2.5 s. The local target
    // of 1 is 101 in the world, because the parent stands at 100.
    f.tw().Move(f.obj, {1, 0, 0}).InSpace(engine::Space::Local).Delay(0.5f).Time(1).Ease(Ease::Linear)
        .Loop(engine::LoopType::PingPong, 1);
    f.t.Advance(0.5f);
    EXPECT_NEAR(f.obj->LocalPosition().x, 0.0f, 0.02f) << "nothing happens during the delay";
    f.t.Advance(1.0f);
    EXPECT_NEAR(f.obj->LocalPosition().x, 1.0f, 0.02f);
    EXPECT_NEAR(f.obj->Position().x, 101.0f, 0.02f);
    f.t.Advance(1.0f);
    EXPECT_NEAR(f.obj->LocalPosition().x, 0.0f, 0.02f) << "ping-pong comes back";
    f.t.Frame();
    EXPECT_EQ(f.tw().Count(), 0);
}

TEST(Tween, PauseAndResumeAllTweensOfAnObject) {
    TweenFixture f;
    f.tw().MoveX(f.obj, 10).Time(1).Ease(Ease::Linear);
    f.tw().Scale(f.obj, {2, 2, 2}).Time(1).Ease(Ease::Linear);
    f.t.Advance(0.5f);
    f.tw().Pause(*f.obj);
    // Compared exactly below, because a paused tween must not touch the position at all.
    const auto x = f.obj->Position().x;
    f.t.Advance(1.0f);
    EXPECT_EQ(f.obj->Position().x, x);
    f.tw().Resume(*f.obj);
    f.t.Advance(0.6f);
    EXPECT_NEAR(f.obj->Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(f.obj->LocalScale().x, 2.0f, 1e-4f);
}

TEST(Tween, JumpEndsAtItsTargetAndRisesBetweenHops) {
    TweenFixture f;
    // Two hops in one second take 0.5 s each, so the top is at 0.25 s and the landing at 0.5 s.
    f.tw().Jump(f.obj, {4, 0, 0}, {.height = 2, .hops = 2, .seconds = 1.0f}).Ease(Ease::Linear);
    f.t.Advance(0.25f);
    EXPECT_NEAR(f.obj->Position().y, 2.0f, 0.1f) << "top of the first hop";
    f.t.Advance(0.25f);
    EXPECT_NEAR(f.obj->Position().y, 0.0f, 0.1f) << "lands between hops";
    f.t.Advance(0.6f);
    EXPECT_EQ(f.obj->Position(), (engine::Vec3{4, 0, 0}));
}

TEST(Tween, DefaultsAreOneSecondEaseOutExpo) {
    TweenFixture f;
    f.tw().MoveX(f.obj, 1);
    f.t.Advance(0.1f);
    EXPECT_NEAR(f.obj->Position().x, engine::Evaluate(Ease::OutExpo, 0.1f), 0.02f);
    f.t.Advance(1.0f);
    EXPECT_EQ(f.obj->Position().x, 1.0f) << "ends exactly on the target";
}

TEST(Tween, EveryEasingStartsAtZeroAndEndsAtOne) {
    // The loop needs the Ease values to run without gaps up to InOutBack; one added after it would
    // go untested. The check at 0.999 catches a curve that reaches 1 by a jump at the very end.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        EXPECT_EQ(engine::Evaluate(static_cast<Ease>(e), 0), 0.0f) << e;
        EXPECT_EQ(engine::Evaluate(static_cast<Ease>(e), 1), 1.0f) << e;
        EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 0.999f), 1.0f, 0.05f) << e;
    }
    EXPECT_LT(engine::Evaluate(Ease::InBounce, 0.5f), 0.5f);
    EXPECT_GT(engine::Evaluate(Ease::OutExpo, 0.5f), 0.9f);
}

TEST(Tween, ATweenOfADestroyedObjectEndsQuietly) {
    TweenFixture f;
    f.tw().MoveX(f.obj, 3);
    f.t.World().Destroy(f.obj);
    // At 0.2 s the default one-second tween could not have finished by itself, so a count of zero
    // means it was dropped with its object.
    f.t.Advance(0.2f);
    EXPECT_EQ(f.tw().Count(), 0);
    EXPECT_EQ(f.t.log.Count(engine::LogLevel::Exception), 0);
}

TEST(Tween, PausedTweensGoWithTheirObject) {
    SceneTest t{"Alpha", kAssets};
    auto& tweens = t.World().GetTweens();
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        // Looked up again in each round, since the load replaces the objects. A paused tween never
        // reaches its end by time, so it would stay in the count if it did not go with its object.
        tweens.MoveX(t.Find("Box"), 3);
        tweens.RotateBy(t.Find("Lid"), 90);
        tweens.Pause(*t.Find("Box"));
        tweens.Pause(*t.Find("Lid"));
        t.World().LoadScene("Alpha");
        t.Frame();
        EXPECT_EQ(tweens.Count(), 0) << "a scene load drops the paused tweens of the old scene";
    }
    auto box = t.Find("Box");
    tweens.MoveX(box, 3);
    tweens.Pause(*box);
    t.World().Destroy(box);
    t.Frame();
    EXPECT_EQ(tweens.Count(), 0) << "and so does destroying the object";
}
