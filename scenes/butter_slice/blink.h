#pragma once
#include "engine/scene_object.h"
#include "engine/step_sequence.h"

namespace butter_slice {

// A cut flashes the highlighted twin of its line twice: shown, hidden, shown, hidden, 0.1 s
// apart. `alsoHide`, when given, is hidden together with the twin's last hiding.
engine::StepSequence Blink(engine::ObjectHandle twin, engine::ObjectHandle alsoHide = {});

}  // namespace butter_slice
