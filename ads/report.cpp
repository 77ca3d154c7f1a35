/*
 * Passes a caught error's text to the scene's crash mailer, or drops it when built without
 * shell/general_script.h.
 */
#include "ads/report.h"

#if __has_include("shell/general_script.h")
#include "shell/general_script.h"
#define CAKE_HAVE_GENERAL_SCRIPT 1
#endif

namespace ads {

void ReportCaught(const std::string& message) {
#ifdef CAKE_HAVE_GENERAL_SCRIPT
    if (GeneralScript::_instance) GeneralScript::_instance->SendExceptionEmail(message, "function not set");
#else
    (void)message;
#endif
}

}  // namespace ads
