#include "ByteReader.h"
#include "resources/Resources.h"

namespace platform::res {

namespace {

constexpr std::uint16_t kExtendedSignature = 0xFFFF;
constexpr std::uint32_t kSetFontStyle = 0x40; // DS_SETFONT; DS_SHELLFONT includes it

bool ReadItem(ByteReader& in, DialogItem& item) {
    std::uint16_t extraCount = 0;
    std::span<const std::uint8_t> extra;
    if (!in.AlignTo(4) || !in.U32(item.helpId) || !in.U32(item.exStyle) || !in.U32(item.style) ||
        !in.I16(item.x) || !in.I16(item.y) || !in.I16(item.cx) || !in.I16(item.cy) ||
        !in.I32(item.id) || !in.NameOrOrdinal(item.windowClass, false) ||
        !in.NameOrOrdinal(item.title, false) || !in.U16(extraCount) || !in.Bytes(extraCount, extra))
        return false;
    item.creationData.assign(extra.begin(), extra.end());
    return true;
}

} // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes,
                                                  std::string* error) {
    DialogTemplate dialog;
    ByteReader in(bytes, error, "dialog template");
    std::uint16_t itemCount = 0;
    if (!in.U16(dialog.version) || !in.U16(dialog.signature))
        return std::nullopt;
    if (dialog.version != 1 || dialog.signature != kExtendedSignature) {
        in.Fail("not an extended dialog template (version 1, signature 0xFFFF)");
        return std::nullopt;
    }
    if (!in.U32(dialog.helpId) || !in.U32(dialog.exStyle) || !in.U32(dialog.style) ||
        !in.U16(itemCount) || !in.I16(dialog.x) || !in.I16(dialog.y) || !in.I16(dialog.cx) ||
        !in.I16(dialog.cy) || !in.NameOrOrdinal(dialog.menu, true) ||
        !in.NameOrOrdinal(dialog.windowClass, true) || !in.Text(dialog.caption))
        return std::nullopt;
    if (dialog.style & kSetFontStyle) {
        if (!in.U16(dialog.pointSize) || !in.U16(dialog.weight) || !in.U8(dialog.italic) ||
            !in.U8(dialog.charset) || !in.Text(dialog.typeface))
            return std::nullopt;
    }
    // Grown item by item, so a false count in bad data costs nothing.
    for (std::uint16_t index = 0; index < itemCount; ++index) {
        DialogItem item;
        if (!ReadItem(in, item))
            return std::nullopt;
        dialog.items.push_back(std::move(item));
    }
    return dialog;
}

std::optional<DialogTemplate> LoadDialogTemplate(const ResourceTable& table, std::uint16_t id,
                                                 std::string* error) {
    const ResourceEntry* entry = table.Find(kTypeDialog, id);
    if (!entry)
        return Failure<DialogTemplate>(error,
                                       "dialog template " + std::to_string(id) + " not found");
    return ParseDialogTemplate(entry->data, error);
}

} // namespace platform::res
