#include "ResFileBuilder.h"

#include "LittleEndian.h"

namespace {

void PutEntry(std::vector<std::uint8_t>& out, const ResFileEntry& entry) {
    Put32(out, static_cast<std::uint32_t>(entry.data.size()));
    Put32(out, 32);
    for (std::uint16_t ordinal : {entry.type, entry.id}) {
        Put16(out, 0xFFFF);
        Put16(out, ordinal);
    }
    Put32(out, 0);      // data version
    Put16(out, 0x1030); // memory flags
    Put16(out, entry.language);
    Put32(out, 0); // version
    Put32(out, 0); // characteristics
    out.insert(out.end(), entry.data.begin(), entry.data.end());
    while (out.size() % 4)
        out.push_back(0);
}

} // namespace

std::vector<std::uint8_t> BuildResFile(const std::vector<ResFileEntry>& entries) {
    std::vector<std::uint8_t> out;
    PutEntry(out, {0, 0, 0, {}});
    for (const ResFileEntry& entry : entries)
        PutEntry(out, entry);
    return out;
}

std::vector<std::uint8_t> Units(std::initializer_list<std::uint16_t> units) {
    std::vector<std::uint8_t> out;
    for (std::uint16_t unit : units)
        Put16(out, unit);
    return out;
}
