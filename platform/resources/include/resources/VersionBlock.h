// The version block (RT_VERSION, VS_VERSIONINFO) in plain form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::res {

// VS_FIXEDFILEINFO
struct FixedFileInfo {
    std::uint32_t signature = 0;
    std::uint32_t structVersion = 0;
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
};

struct VersionString {
    std::wstring key;
    std::wstring value; // without its terminating null
    bool nullTerminated = false;
};

struct VersionStringTable {
    std::wstring key;                   // language and code page in hexadecimal, e.g. "080403a8"
    std::vector<VersionString> strings; // in stored order
};

struct VersionInfo {
    FixedFileInfo fixed;
    std::vector<VersionStringTable> stringTables;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> translations; // language, code page
};

std::optional<VersionInfo> ParseVersionBlock(std::span<const std::uint8_t> bytes,
                                             std::string* error);

} // namespace platform::res
