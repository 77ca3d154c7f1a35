#pragma once
#include <exception>

#include "shell/general_script.h"

namespace shell {

// Runs `work`; a failure is reported as a crash-report mail and ends the work there.
template <class F>
void CatchAll(F&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        GeneralScript::ReportCaught(e.what());
    } catch (...) {
        GeneralScript::ReportCaught("unknown error");
    }
}

}  // namespace shell
