/*
 * Opens a shared library with dlopen and turns failures into text: the constructor reports a
 * failed load, while Symbol notes the first absent name for AllFound to report after the lookups.
 */
#include "platform/run_time_library.h"

#include <dlfcn.h>

namespace platform {

RunTimeLibrary::RunTimeLibrary(const char* file, const char* what, std::string& problem) : file_(file), what_(what) {
    // RTLD_NOW makes unresolved symbols fail here, not at a later call.
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* error = dlerror();
    problem = what_ + " cannot be loaded: " + (error ? error : file);
}

RunTimeLibrary::~RunTimeLibrary() {
    if (handle_ && !kept_) dlclose(handle_);
}

void* RunTimeLibrary::Symbol(const char* name) {
    void* found = handle_ ? dlsym(handle_, name) : nullptr;
    if (!found && missing_.empty()) missing_ = name;
    return found;
}

bool RunTimeLibrary::AllFound(std::string& problem) const {
    if (missing_.empty()) return true;
    problem = what_ + " " + file_ + " lacks " + missing_;
    return false;
}

}  // namespace platform
