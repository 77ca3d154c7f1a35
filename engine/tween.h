#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/easing.h"
#include "engine/math.h"
#include "engine/scene_object.h"

namespace engine {

enum class LoopType { None, Loop, PingPong };
enum class Space { World, Local };

// The shape of a jump, its fields named where it is made: {.height = 2, .hops = 2, .seconds = 0.3f}.
struct JumpArc {
    float height = 1.0f;  // above the straight line, at the top of each hop
    int hops = 1;
    float seconds = 1.0f;
};

// One tween of one object. Made by the Tweens facility and configured through the fluent
// setters right after (before it first advances); do not keep the reference past the frame. Defaults: 1 s, no delay, ease-out
// exponential, no loop, world space.
class Tween {
public:
    enum class Kind { Move, Scale, RotateTo, RotateBy, ShakeRotation, Jump };
    enum class Channel { Position, Rotation, Scale };

    Tween& Time(float seconds);
    // Units (or degrees) per second; the time is worked out from the distance at the start.
    Tween& Speed(float unitsPerSecond);
    Tween& Delay(float seconds);
    Tween& Ease(engine::Ease ease);
    // count < 0 repeats forever; a ping-pong cycle is there and back.
    Tween& Loop(LoopType type, int count = -1);
    Tween& InSpace(engine::Space space);

    Kind GetKind() const { return kind_; }
    Channel GetChannel() const;
    bool Finished() const { return finished_; }
    float Duration() const { return duration_; }
    const ObjectHandle& Target() const { return object_; }

private:
    friend class Tweens;
    void Begin();
    // Advances by dt; false once finished.
    bool Advance(float dt);
    void Apply(float eased, float progress);
    void Kill() { finished_ = true; }

    Kind kind_ = Kind::Move;
    ObjectHandle object_;
    std::optional<float> toX_, toY_, toZ_;
    Vec3 from_, to_;
    float fromAngle_ = 0, toAngle_ = 0;
    float amount_ = 0;
    float height_ = 0;
    int hops_ = 1;
    float duration_ = 1.0f;
    float speed_ = 0;
    float delay_ = 0;
    engine::Ease ease_ = Ease::OutExpo;
    LoopType loop_ = LoopType::None;
    int loops_ = 0;
    engine::Space space_ = Space::World;
    float elapsed_ = 0;
    bool begun_ = false;
    bool finished_ = false;
};

// The tweening facility of a world. Tweens run on their own in the frame loop (after the
// sequences). A new move of an object replaces its running move (jumps are moves); a new
// rotation (to, by, shake) replaces its running rotation. Scales run side by side.
class Tweens {
public:
    // Axes left empty keep their value.
    Tween& Move(ObjectHandle object, std::optional<float> x, std::optional<float> y,
                std::optional<float> z = std::nullopt);
    Tween& Move(ObjectHandle object, Vec3 to) { return Move(std::move(object), to.x, to.y, to.z); }
    Tween& MoveX(ObjectHandle object, float x) { return Move(std::move(object), x, std::nullopt); }
    Tween& MoveY(ObjectHandle object, float y) { return Move(std::move(object), std::nullopt, y); }
    Tween& Scale(ObjectHandle object, Vec3 to);
    // The shorter way round.
    Tween& RotateTo(ObjectHandle object, float degrees);
    Tween& RotateBy(ObjectHandle object, float degrees);
    // Swings the rotation about z by up to `degrees` and back to where it was.
    Tween& ShakeRotation(ObjectHandle object, float degrees);
    // Hops to `to` along the arc.
    Tween& Jump(ObjectHandle object, Vec3 to, JumpArc arc);

    void Pause(const SceneObject& object);
    void Resume(const SceneObject& object);
    // Ends every tween of the object where it is.
    void Cancel(const SceneObject& object);
    bool IsTweening(const SceneObject& object) const;
    int Count() const { return static_cast<int>(active_.size()); }

    void Advance(float dt);
    // Drops the tweens that are done or whose object is gone, paused ones too. The world calls
    // it whenever objects were destroyed.
    void DropFinished();
    void Clear() { active_.clear(); }

private:
    Tween& Add(Tween::Kind kind, ObjectHandle object);
    struct Entry {
        std::unique_ptr<Tween> tween;
        bool paused = false;
    };
    std::vector<Entry> active_;
};

}  // namespace engine
