#pragma once

// TEMPORARY SHIM until the AdMob adapter lands: the selection scene shows the banner through
// this one call, which will forward to AdmobIntilization::_instance->ShowBanner().
namespace cooking {
void ShowBanner();
}
