/*
 * Finds operations by behaviour class and name in BehaviourRegistry and runs them through
 * RunHandler. SendOperation tries every behaviour on one object, while FireButton calls the single
 * one its button names. A name that leads nowhere is logged and the call returns, but sending to a
 * destroyed object throws.
 */
#include "engine/messages.h"

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/quoted_text.h"
#include "engine/registry.h"
#include "engine/scene_graph.h"

namespace engine {

int SendOperation(SceneObject& object, const std::string& operation, std::optional<int> argument) {
    if (object.Destroyed()) throw EngineError(object.Describe() + " was destroyed");
    int received = 0;
    auto behaviours = object.Behaviours();
    for (auto& b : behaviours) {
        // Asked on each turn, because an operation called earlier in the loop may have removed a
        // behaviour further on.
        if (b->Removed()) continue;
        const auto* entry = BehaviourRegistry::Instance().Find(b->ClassName());
        const auto* op = entry ? entry->info.FindOperation(operation) : nullptr;
        if (!op) continue;
        // Counted before the call, so the result tells how many behaviours have the operation, not
        // how their calls went.
        ++received;
        RunHandler(*b, operation.c_str(), [&] { op->call(*b, argument); });
    }
    if (received == 0) Log::Error("message " + operation + " has no receiver on " + object.Describe());
    return received;
}

void FireButton(const SceneGraph& graph, SceneObject& object) {
    const Button& button = object.RequireButton();
    // A plain tap target (an overlay's panel, say) only catches the tap.
    if (button.behaviourClass.empty() && button.operation.empty()) return;
    // A button without a target name acts on its own object. The early return above needs both
    // names empty; with only one empty the lookup still goes ahead.
    SceneObject* target = &object;
    if (!button.target.empty()) {
        target = graph.Find(button.target).Raw();
        if (!target) {
            Log::Error("button " + object.Describe() + ": no object " + Quoted(button.target));
            return;
        }
    }
    Behaviour* b = target->GetBehaviour(button.behaviourClass);
    const auto* entry = BehaviourRegistry::Instance().Find(button.behaviourClass);
    const auto* op = entry ? entry->info.FindOperation(button.operation) : nullptr;
    // Both are needed: the behaviour must be on the target, and the registry must list the
    // operation for its class.
    if (!b || !op) {
        Log::Error("button " + object.Describe() + ": no operation " + button.behaviourClass + "." +
                   button.operation + " on " + target->Describe());
        return;
    }
    RunHandler(*b, button.operation.c_str(), [&] { op->call(*b, button.argument); });
}

}  // namespace engine
