/*
 * Changes an object's position, rotation or scale over time. Adding a tween stores its target and,
 * for position and rotation, ends older ones on the same channel; the setters then adjust it. The
 * first advance past the delay captures the start value and settles the duration, so setters
 * belong before it. After that, elapsed time becomes a progress between 0 and 1, which is eased
 * and written to the object. Ending a tween only sets a flag; a later sweep of the list frees it.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The result lies above -180 and up to 180. From 350 to 10, fmod gives -340 and the second
// correction makes it 20; an exact half turn comes out positive.
float ShorterDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
constexpr float kShakesPerSecond = 10.0f;
}  // namespace

// Clears the speed, since a positive one would replace this duration in Begin: of Time and Speed,
// the later call wins.
Tween& Tween::Time(float seconds) {
    duration_ = std::max(0.0f, seconds);
    speed_ = 0;
    return *this;
}
Tween& Tween::Speed(float unitsPerSecond) {
    speed_ = unitsPerSecond;
    return *this;
}
Tween& Tween::Delay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::Ease(engine::Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::Loop(LoopType type, int count) {
    loop_ = type;
    loops_ = count;
    return *this;
}
Tween& Tween::InSpace(engine::Space space) {
    space_ = space;
    return *this;
}

Tween::Channel Tween::GetChannel() const {
    switch (kind_) {
        case Kind::Move:
        case Kind::Jump: return Channel::Position;
        case Kind::Scale: return Channel::Scale;
        default: return Channel::Rotation;
    }
}

// Runs once, after the delay, so the tween starts from wherever the object is by then, not where
// it was when the tween was made.
void Tween::Begin() {
    begun_ = true;
    SceneObject& o = object_.Get();
    const bool world = space_ == Space::World;
    float distance = 0;
    switch (kind_) {
        case Kind::Move:
            from_ = world ? o.Position() : o.LocalPosition();
            // An empty axis takes its start value as target, and Apply writes it back every step,
            // overriding other changes to that axis meanwhile.
            to_ = {toX_.value_or(from_.x), toY_.value_or(from_.y), toZ_.value_or(from_.z)};
            distance = (to_ - from_).Length();
            break;
        case Kind::Jump:
            from_ = world ? o.Position() : o.LocalPosition();
            distance = (to_ - from_).Length();
            break;
        case Kind::Scale:
            from_ = o.LocalScale();
            distance = (to_ - from_).Length();
            break;
        case Kind::RotateTo:
            fromAngle_ = world ? o.Rotation() : o.LocalRotation();
            // Turns the requested angle into an end point that a plain interpolation reaches the
            // short way: from 350 to 10 becomes 350 to 370.
            toAngle_ = fromAngle_ + ShorterDelta(fromAngle_, toAngle_);
            distance = std::fabs(toAngle_ - fromAngle_);
            break;
        case Kind::RotateBy:
            fromAngle_ = world ? o.Rotation() : o.LocalRotation();
            toAngle_ = fromAngle_ + amount_;
            distance = std::fabs(amount_);
            break;
        case Kind::ShakeRotation:
            fromAngle_ = world ? o.Rotation() : o.LocalRotation();
            distance = std::fabs(amount_);
            break;
    }
    // 10 units at 5 per second take 2 s. No distance gives a duration of 0, which Advance finishes
    // in one step.
    if (speed_ > 0) duration_ = distance / speed_;
}

bool Tween::Advance(float dt) {
    if (finished_) return false;
    if (!object_.Alive()) return finished_ = true, false;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return true;
        // Time left over from the delay goes into the tween: a delay of 0.05 and a step of 0.08
        // start it 0.03 in.
        dt = -delay_;
        delay_ = 0;
    }
    if (!begun_) Begin();
    elapsed_ += dt;
    const float d = duration_;
    float p = 1;
    bool done = false;
    // Handled first because the branches below divide by the duration. Even an endless loop ends
    // here after one step.
    if (d <= 0) {
        done = true;
        p = loop_ == LoopType::PingPong ? 0.0f : 1.0f;
    } else if (loop_ == LoopType::None) {
        p = std::min(1.0f, elapsed_ / d);
        done = elapsed_ >= d;
    } else {
        const float period = loop_ == LoopType::PingPong ? 2 * d : d;
        const int cycles = static_cast<int>(elapsed_ / period);
        // A negative count never ends, and 0 plays one cycle like 1. A finished ping-pong rests at
        // its start, hence progress 0.
        if (loops_ >= 0 && cycles >= std::max(loops_, 1)) {
            done = true;
            p = loop_ == LoopType::PingPong ? 0.0f : 1.0f;
        } else {
            const float phase = std::fmod(elapsed_, period);
            // Only ping-pong gets past d, on its way back: with d = 1 and 1.25 elapsed, progress
            // is 0.75.
            p = phase < d ? phase / d : 2 - phase / d;
        }
    }
    // The last step is applied too, before the tween is marked finished, so the object receives
    // the end progress however large the step was.
    Apply(Evaluate(ease_, p), p);
    if (done) finished_ = true;
    return !finished_;
}

void Tween::Apply(float eased, float progress) {
    SceneObject& o = object_.Get();
    const bool world = space_ == Space::World;
    auto setPosition = [&](Vec3 p) { world ? o.SetPosition(p) : o.SetLocalPosition(p); };
    auto setRotation = [&](float a) { world ? o.SetRotation(a) : o.SetLocalRotation(a); };
    switch (kind_) {
        case Kind::Move: setPosition(Lerp(from_, to_, eased)); break;
        case Kind::Scale: o.SetLocalScale(Lerp(from_, to_, eased)); break;
        case Kind::RotateTo:
        case Kind::RotateBy: setRotation(fromAngle_ + (toAngle_ - fromAngle_) * eased); break;
        case Kind::ShakeRotation: {
            // A whole number of swings brings the sine back to zero at progress 1, so the shake
            // ends at its starting angle. 0.5 s gives 5 swings.
            const float swings = std::max(1.0f, std::round(duration_ * kShakesPerSecond));
            const float swing = std::sin(progress * 2 * kPi * swings) * (1 - eased);
            setRotation(fromAngle_ + amount_ * swing);
            break;
        }
        case Kind::Jump: {
            Vec3 p = Lerp(from_, to_, eased);
            const float hop = std::fmod(progress * hops_, 1.0f);
            // The parabola is 0 at both ends of a hop and 1 in its middle, so height_ is the peak
            // above the line. With two hops, progress 0.25 is the top of the first.
            p.y += height_ * 4 * hop * (1 - hop);
            setPosition(p);
            break;
        }
    }
}

Tween& Tweens::Add(Tween::Kind kind, ObjectHandle object) {
    object.Get();  // a destroyed object throws here, naming it
    auto tween = std::make_unique<Tween>();
    tween->kind_ = kind;
    tween->object_ = object;
    // Older tweens end at once, even if the new one has a delay. Scales are left alone; when
    // several run, the one added last writes last and decides the result.
    if (kind != Tween::Kind::Scale) {
        const auto channel = tween->GetChannel();
        for (auto& e : active_)
            if (e.tween->object_ == object && e.tween->GetChannel() == channel) e.tween->Kill();
    }
    active_.push_back({std::move(tween), false});
    // The reference outlives growth of active_, because the list holds pointers, but not the sweep
    // that erases the tween.
    return *active_.back().tween;
}

Tween& Tweens::Move(ObjectHandle object, std::optional<float> x, std::optional<float> y,
                    std::optional<float> z) {
    Tween& t = Add(Tween::Kind::Move, std::move(object));
    t.toX_ = x;
    t.toY_ = y;
    t.toZ_ = z;
    return t;
}

Tween& Tweens::Scale(ObjectHandle object, Vec3 to) {
    Tween& t = Add(Tween::Kind::Scale, std::move(object));
    t.to_ = to;
    return t;
}

Tween& Tweens::RotateTo(ObjectHandle object, float degrees) {
    Tween& t = Add(Tween::Kind::RotateTo, std::move(object));
    t.toAngle_ = degrees;
    return t;
}

Tween& Tweens::RotateBy(ObjectHandle object, float degrees) {
    Tween& t = Add(Tween::Kind::RotateBy, std::move(object));
    t.amount_ = degrees;
    return t;
}

Tween& Tweens::ShakeRotation(ObjectHandle object, float degrees) {
    Tween& t = Add(Tween::Kind::ShakeRotation, std::move(object));
    t.amount_ = degrees;
    return t;
}

Tween& Tweens::Jump(ObjectHandle object, Vec3 to, JumpArc arc) {
    Tween& t = Add(Tween::Kind::Jump, std::move(object));
    t.to_ = to;
    t.height_ = arc.height;
    t.hops_ = std::max(1, arc.hops);
    // Only a default: a later Time or Speed on the returned tween still replaces it.
    t.duration_ = std::max(0.0f, arc.seconds);
    return t;
}

// Holds the delay as well as the motion. Tweens added to the object afterwards start unpaused.
void Tweens::Pause(const SceneObject& object) {
    for (auto& e : active_)
        if (e.tween->object_.Raw() == &object) e.paused = true;
}

void Tweens::Resume(const SceneObject& object) {
    for (auto& e : active_)
        if (e.tween->object_.Raw() == &object) e.paused = false;
}

// No final step is applied, so the object stays in its current pose.
void Tweens::Cancel(const SceneObject& object) {
    for (auto& e : active_)
        if (e.tween->object_.Raw() == &object) e.tween->Kill();
}

// Paused and delayed tweens count; ended ones still waiting for the sweep do not.
bool Tweens::IsTweening(const SceneObject& object) const {
    return std::any_of(active_.begin(), active_.end(), [&](const Entry& e) {
        return !e.tween->finished_ && e.tween->object_.Raw() == &object;
    });
}

void Tweens::Advance(float dt) {
    for (auto& e : active_)
        if (!e.paused) e.tween->Advance(dt);
    // A running tween of a destroyed object finishes itself; paused ones go in DropFinished.
    std::erase_if(active_, [](const Entry& e) { return e.tween->finished_; });
}

void Tweens::DropFinished() {
    std::erase_if(active_, [](const Entry& e) { return e.tween->finished_ || !e.tween->object_.Alive(); });
}

}  // namespace engine
