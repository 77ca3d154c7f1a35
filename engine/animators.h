#pragma once

namespace engine {

class SceneGraph;
class SceneObject;
struct Animator;

// Frame phase: moves every running animator on by dt and applies its tracks to its object, and
// stops the one-shot particle effects whose lifetime has passed (`now` is the game time).
void AdvanceAnimators(const SceneGraph& graph, float dt, double now);
// Sets the object's animated properties to the animator's tracks at its current time.
void ApplyAnimator(SceneObject& object, const Animator& animator);

}  // namespace engine
