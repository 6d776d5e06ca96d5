#include "ExecutableResources.h"

#include "resources/ElfSection.h"
#include "resources/PeResources.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Abandon(const std::string& what) {
    std::fprintf(stderr, "cannot read the executable's resources: %s\n", what.c_str());
    std::exit(1);
}

} // namespace

const ExecutableResources& TheExecutable() {
    // Allocated once and never moved: the section and the table borrow the
    // file's bytes.
    static const ExecutableResources* const resources = [] {
        auto* loaded = new ExecutableResources;
        const char* named = std::getenv("QUORVEL_RESOURCE_EXE");
        loaded->path = named && *named ? named : "/proc/self/exe";
        std::string error;
        auto file = platform::res::ReadWholeFile(loaded->path, &error);
        if (!file)
            Abandon(error);
        loaded->file = std::move(*file);
        loaded->isPe = loaded->file.size() >= 2 && loaded->file[0] == 'M' && loaded->file[1] == 'Z';
        if (loaded->isPe) {
            auto table =
                platform::res::ReadPeResources(loaded->file, platform::res::PeLayout::File, &error);
            if (!table)
                Abandon(error);
            loaded->table = std::move(*table);
            // The reader checked the headers up to the optional one's magic.
            const std::size_t headers = loaded->file[0x3C] | loaded->file[0x3D] << 8 |
                                        loaded->file[0x3E] << 16 |
                                        static_cast<std::size_t>(loaded->file[0x3F]) << 24;
            loaded->isPe32Plus = loaded->file[headers + 24 + 1] == 0x02;
            return loaded;
        }
        auto section = platform::res::FindElfSection(loaded->file, ".rsrc", &error);
        if (!section)
            Abandon(error);
        loaded->section = *section;
        auto table = platform::res::ResourceTable::Parse(*section, &error);
        if (!table)
            Abandon(error);
        loaded->table = std::move(*table);
        return loaded;
    }();
    return *resources;
}

std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::span<const std::uint8_t> ResourceBytes(std::uint16_t type, std::uint16_t id) {
    const platform::res::ResourceEntry* entry = TheExecutable().table.Find(type, id);
    if (!entry)
        Abandon("resource " + std::to_string(type) + "/" + std::to_string(id) + " is missing");
    return entry->data;
}
