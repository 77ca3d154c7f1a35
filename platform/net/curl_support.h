#pragma once

namespace platform {

// Initialises libcurl for the whole program, once for the web client and the mailer
// together. Returns whether it is initialised; after a failure the next call tries again.
bool InitCurlOnce();

}  // namespace platform
