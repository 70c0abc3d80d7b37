/*
 * Describes the device, preferring a value from the settings over one read from the machine.
 * Machine readings are kept after the first use, but the settings are checked on each call, so a
 * later override still applies.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Strings.h"

namespace engine {

namespace {

std::string MachineOs() {
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return StrCat(name.sysname, " ", name.release, " ", name.machine);
}

std::string MachineProcessor() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        // A prefix test: only a match at position 0 counts. The first such line is enough.
        if (line.rfind("model name", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) break;
        auto start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? std::string("n/a") : line.substr(start);
    }
    // Reached when no usable model line was found; the machine's architecture name stands in.
    utsname name{};
    if (uname(&name) == 0) return name.machine;
    return "n/a";
}

int MachineMemory() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying so the byte count fits: 2097152 pages of 4096 bytes give 8192 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

std::string DeviceInfo::operatingSystem() const {
    if (!_settings.operatingSystem.empty()) return _settings.operatingSystem;
    if (_machineOs.empty()) _machineOs = MachineOs();
    return _machineOs;
}

std::string DeviceInfo::processorType() const {
    if (!_settings.processorType.empty()) return _settings.processorType;
    if (_machineProcessor.empty()) _machineProcessor = MachineProcessor();
    return _machineProcessor;
}

int DeviceInfo::systemMemorySize() const {
    if (_settings.systemMemorySize > 0) return _settings.systemMemorySize;
    // Zero means the size could not be read, so the next call tries again.
    if (_machineMemory <= 0) _machineMemory = MachineMemory();
    return _machineMemory;
}

}  // namespace engine
