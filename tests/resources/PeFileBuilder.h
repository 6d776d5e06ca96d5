// Builds small PE files in tests, 32-bit (PE32) or 64-bit (PE32+): a
// resource directory from a list of resources, in one section, in the file's
// layout and in the loader's.
#pragma once

#include "resources/Resources.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct PeResource {
    platform::res::ResourceId type, name;
    std::uint16_t language;
    Bytes data;
};

struct PeFile {
    Bytes file;  // the section at its file offset
    Bytes image; // the section at its address, as the loader maps it
    // File offsets of the structures that tests corrupt.
    std::size_t fileHeader = 0;
    std::size_t optionalHeader = 0;
    std::size_t dataDirectories = 0; // NumberOfRvaAndSizes just before them
    std::size_t sectionTable = 0;
    std::size_t directory = 0;
};

// The resource directory's address in every built file.
inline constexpr std::uint32_t kDirectoryAddress = 0x1000;

// The directory's three levels sorted as the platform sorts them (named
// entries first, then ordinals in ascending order), then the names, the data
// entries and the data.
Bytes BuildResourceDirectory(const std::vector<PeResource>& resources);

enum class PeFormat { Pe32, Pe32Plus };

// A PE file whose one section holds `directory` (empty: no resource
// directory at all).
PeFile BuildPeFile(const Bytes& directory, PeFormat format = PeFormat::Pe32);
