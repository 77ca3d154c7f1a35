#pragma once
#include <fstream>
#include <sstream>
#include <string>

// The test process's own memory, from /proc/self: how far its peak rose above where it was.
namespace cake_test {

// Kibibytes of a "VmHWM:" or "VmRSS:" line of /proc/self/status; -1 when it is not there.
inline long StatusKiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream numbers(line.substr(field.size() + 1));
            long kib = -1;
            numbers >> kib;
            return kib;
        }
    return -1;
}

// Measures how far the resident peak rises above the resident size at construction.
class PeakRise {
public:
    PeakRise() {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
        start_ = StatusKiB("VmRSS");
    }
    long MiB() const { return (StatusKiB("VmHWM") - start_) / 1024; }

private:
    long start_ = 0;
};

}  // namespace cake_test
