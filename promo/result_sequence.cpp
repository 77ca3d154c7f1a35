/*
 * Awaits a sequence and reads its result as success or failure; an empty result or another type
 * counts as failure, without throwing.
 */
#include "promo/result_sequence.h"

engine::StepSequence ResultSequence::Run(engine::StepSequence inner) {
    result = co_await std::move(inner);
}

bool ResultSequence::Succeeded() const {
    const bool* value = std::any_cast<bool>(&result);
    return value && *value;
}
