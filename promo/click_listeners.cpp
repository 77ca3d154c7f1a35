/*
 * Lets code add click actions to a button without losing the operation the scene bound to it.
 * AddListener puts one ClickListeners on the button's object, saves the scene's binding there and
 * points the button at Invoke. A click then runs the saved operation first and the listeners after
 * it, in the order they were added.
 */
#include "promo/click_listeners.h"

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/registry.h"

void ClickListeners::Describe(engine::BehaviourInfo& info) { info.Operation("Invoke", &ClickListeners::Invoke); }

void ClickListeners::AddListener(engine::ComponentRef<engine::Button>& button, std::function<void()> action) {
    engine::SceneObject& object = *button.Object();
    engine::Button& b = button.Get();
    auto* self = object.GetBehaviour<ClickListeners>();
    if (!self) {
        auto made = engine::BehaviourRegistry::Instance().Make("ClickListeners");
        self = static_cast<ClickListeners*>(&object.AddBehaviour(made));
    }
    // True from the second listener on. Without this check the button's own Invoke would be saved
    // as the scene's binding, and Invoke would call itself without end.
    const bool boundHere = b.behaviourClass == "ClickListeners" && b.operation == "Invoke" && b.target.empty();
    if (!boundHere) {
        if (!b.behaviourClass.empty() || !b.operation.empty())
            self->scene_ = Binding{b.behaviourClass, b.target, b.operation, b.argument};
        b.behaviourClass = "ClickListeners";
        b.operation = "Invoke";
        b.target.clear();
        b.argument.reset();
    }
    self->listeners_.push_back(std::move(action));
}

void ClickListeners::Invoke() {
    if (scene_) {
        // An empty target means the button's own object.
        engine::SceneObject* target = scene_->target.empty() ? &Object() : Find(scene_->target).Raw();
        engine::Behaviour* b = target ? target->GetBehaviour(scene_->behaviourClass) : nullptr;
        const auto* entry = engine::BehaviourRegistry::Instance().Find(scene_->behaviourClass);
        const auto* op = entry ? entry->info.FindOperation(scene_->operation) : nullptr;
        if (b && op)
            engine::RunHandler(*b, scene_->operation.c_str(), [&] { op->call(*b, scene_->argument); });
        else
            engine::Log::Error("button " + Object().Describe() + ": no operation " + scene_->behaviourClass + "." +
                               scene_->operation);
    }
    // A listener may add another; run the ones there are now.
    const auto now = listeners_;
    for (const auto& action : now) action();
}

// AddListener makes the behaviour by this name.
CAKE_REGISTER_BEHAVIOUR(ClickListeners);
