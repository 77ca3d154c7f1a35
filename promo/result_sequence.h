#pragma once
#include <any>

#include "engine/step_sequence.h"

// Runs another sequence to its end and keeps the last value it yielded in `result`, so the
// caller can learn how it ended (an icon download yields true or false).
//
//   ResultSequence download;
//   co_await download.Run(downloadImage(i));
//   if (!download.Succeeded()) ...
class ResultSequence {
public:
    std::any result;

    // The ResultSequence must outlive the run: keep it in the awaiting sequence's frame.
    engine::StepSequence Run(engine::StepSequence inner);
    // The last result was the value true.
    bool Succeeded() const;
};
