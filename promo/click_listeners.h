#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/field_types.h"

// Actions added to a button at run time, on top of whatever the scene bound it to: a press
// runs the scene's operation first, then every added action in the order they were added.
// Nothing is ever taken off, so adding the same store page twice opens it twice.
class ClickListeners : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);

    // Adds `action` to the button on that object, binding the button to a ClickListeners of
    // its own (added when missing) and keeping the scene's binding to run first.
    static void AddListener(engine::ComponentRef<engine::Button>& button, std::function<void()> action);

    // The button's operation.
    void Invoke();
    size_t Count() const { return listeners_.size(); }

private:
    struct Binding {
        std::string behaviourClass;
        std::string target;
        std::string operation;
        std::optional<int> argument;
    };
    std::optional<Binding> scene_;
    std::vector<std::function<void()>> listeners_;
};
