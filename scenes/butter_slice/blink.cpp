/*
 * Steps through the flashes on 0.1 s waits, so a caller that awaits it goes on about 0.3 s later,
 * with the twin hidden.
 */
#include "scenes/butter_slice/blink.h"

using engine::Wait;

namespace butter_slice {

engine::StepSequence Blink(engine::ObjectHandle twin, engine::ObjectHandle alsoHide) {
    twin->SetActive(true);
    co_await Wait(0.1f);
    twin->SetActive(false);
    co_await Wait(0.1f);
    twin->SetActive(true);
    co_await Wait(0.1f);
    twin->SetActive(false);
    if (!alsoHide.Empty()) alsoHide->SetActive(false);
}

}  // namespace butter_slice
