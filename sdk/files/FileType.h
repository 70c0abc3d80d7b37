/*
 * Maps each FileType value to a text name for JSON and to a name on disk: the folder's own name
 * for MainFolder, a file name for the others. Code that builds a path puts a file name below the
 * folder name.
 */
#pragma once
#include <string_view>

#include "engine/storage/EnumNames.h"

namespace Vestrel {

// The SDK's files, all in the folder "Vestrel" under the persistent data folder.
enum class FileType {
    MainFolder = 0,
    VestrelDataQueue = 1,
    VestrelId = 2,
    OpenResponseCache = 3,
    OfflineSession = 4,
    FirstInstallTime = 5,
};
// A new value needs an entry here and a case in FileNameOf below.
ZS_JSON_ENUM(FileType, {FileType::MainFolder, "MainFolder"}, {FileType::VestrelDataQueue, "VestrelDataQueue"},
             {FileType::VestrelId, "VestrelId"}, {FileType::OpenResponseCache, "OpenResponseCache"},
             {FileType::OfflineSession, "OfflineSession"}, {FileType::FirstInstallTime, "FirstInstallTime"})

constexpr std::string_view FileNameOf(FileType type) {
    switch (type) {
        case FileType::MainFolder:
            return "Vestrel";
        case FileType::VestrelDataQueue:
            return "VestrelDataQueue.json";
        case FileType::VestrelId:
            return "VestrelId.json";
        case FileType::OpenResponseCache:
            return "OpenResponseCacheFile.json";
        case FileType::OfflineSession:
            return "OfflineSession.dat";
        case FileType::FirstInstallTime:
            return "FirstInstallTime.dat";
    }
    // Reached only by a value outside the enumerators, such as one cast from 9.
    return "";
}

}  // namespace Vestrel
