#pragma once
#include <string>

#include "platform/device.h"

// The fixed block of machine facts at the end of every crash report. Labels, their uneven
// spacing and their order stay as they are, so reports from every version read alike.
std::string DeviceBlock(const platform::DeviceInfo& info);
