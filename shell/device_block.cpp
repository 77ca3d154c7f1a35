/*
 * Turns the device facts into the text block of a report, one fact to a line, with the value first
 * and its label, where it has one, after it.
 */
#include "shell/device_block.h"

#include "engine/number_text.h"

namespace {
// Shortest text that reads back as the same number: "160", "420.5".
std::string Decimal(float value) {
    return engine::ShortestDecimal(value);
}
}  // namespace

std::string DeviceBlock(const platform::DeviceInfo& info) {
    std::string block;
    block += info.model + ": deviceModel\n";
    block += info.name + " : deviceName\n";
    block += info.kind + ": deviceType\n";
    // The identifier, the screen density and the full-screen flag carry no label, so a reader can
    // tell them only by their position.
    block += info.uniqueIdentifier + "\n";
    block += info.operatingSystem + ": operatingSystem\n";
    block += std::to_string(info.systemMemoryMB) + " : systemMemorySize\n";
    block += std::to_string(info.processorCount) + " : processorCount\n";
    block += info.processorType + ": processorType\n";
    block += std::to_string(info.screenWidth) + " : currentResolution.width\n";
    block += std::to_string(info.screenHeight) + " : currentResolution.height\n";
    // std::to_string would write 160 as "160.000000".
    block += Decimal(info.screenDpi) + "\n";
    block += std::string(info.fullScreen ? "True" : "False") + "\n";
    block += info.graphicsDeviceName + " : graphicsDeviceName\n";
    block += info.graphicsDeviceVendor + " : graphicsDeviceVendor\n";
    block += std::to_string(info.graphicsMemoryMB) + " : graphicsMemorySize\n";
    // The last line has no line break, so the block ends right after the number.
    block += std::to_string(info.maxTextureSize);
    return block;
}
