// The resources of a built executable, read back out of its file: the .rsrc
// section of an ELF file (this test program's own file, or the one named by
// QUORVEL_RESOURCE_EXE, e.g. the viewer) or the resource directory of a PE
// file (QUORVEL_RESOURCE_EXE naming a program of the Windows build).
#pragma once

#include "resources/Resources.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ExecutableResources {
    std::string path;
    bool isPe = false;
    bool isPe32Plus = false; // a 64-bit Windows program
    std::vector<std::uint8_t> file;
    std::span<const std::uint8_t> section; // the .res bytes; empty in a PE file
    platform::res::ResourceTable table;
};

// Read once; a failure ends the test program with the reason.
const ExecutableResources& TheExecutable();

// Test-side helpers.
std::string Utf8(const std::wstring& text);
std::span<const std::uint8_t> ResourceBytes(std::uint16_t type, std::uint16_t id);
