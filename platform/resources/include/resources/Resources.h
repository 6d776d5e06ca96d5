// Read access to compiled resources in the 32-bit .res layout: the table,
// strings, icons and dialog templates. Where an executable keeps them is the
// backend's business (platform/core/Backend.h: ModuleResources). Portable: no
// toolkit header. Every parser checks each length against the
// data it has and reports bad or truncated data through `error`, never by
// reading past the end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::res {

// Standard resource type ordinals.
inline constexpr std::uint16_t kTypeIcon = 3;
inline constexpr std::uint16_t kTypeString = 6;
inline constexpr std::uint16_t kTypeDialog = 5;
inline constexpr std::uint16_t kTypeGroupIcon = 14;
inline constexpr std::uint16_t kTypeVersion = 16;
inline constexpr std::uint16_t kTypeManifest = 24;

// A resource type, name, menu or class: an ordinal or a text.
struct ResourceId {
    bool isOrdinal = true;
    std::uint16_t ordinal = 0;
    std::wstring name; // when !isOrdinal; decoded from UTF-16

    bool operator==(const ResourceId&) const = default;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    std::uint16_t language = 0;
    std::uint16_t memoryFlags = 0;
    std::uint32_t dataVersion = 0;
    std::uint32_t version = 0;
    std::uint32_t characteristics = 0;
    std::span<const std::uint8_t> data; // borrowed from the table's bytes
};

class ResourceTable {
  public:
    ResourceTable() = default;
    // Entries read out of another container (a PE file's resource
    // directory); their data borrow from that container's bytes.
    explicit ResourceTable(std::vector<ResourceEntry> entries) : entries_(std::move(entries)) {}

    // Parses .res bytes; the bytes must outlive the table. Returns nothing
    // and fills `error` when the data is malformed or truncated.
    static std::optional<ResourceTable> Parse(std::span<const std::uint8_t> bytes,
                                              std::string* error);

    // Exact match on type, ordinal id and language.
    const ResourceEntry* Find(std::uint16_t type, std::uint16_t id, std::uint16_t language) const;
    // The platform's lookup without a language: Chinese (PRC) first, then
    // neutral, then any language.
    const ResourceEntry* Find(std::uint16_t type, std::uint16_t id) const;

    const std::vector<ResourceEntry>& Entries() const { return entries_; }

  private:
    std::vector<ResourceEntry> entries_;
};

// String `id` from its string-table block; nothing when the string is
// missing or empty.
std::optional<std::wstring> ReadString(const ResourceTable& table, std::uint16_t id);

// One icon image decoded from its DIB: straight (non-premultiplied) ARGB,
// row 0 at the top, alpha 0 where the mask is transparent.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::uint16_t imageId = 0;
    std::vector<std::uint32_t> argb; // width * height, 0xAARRGGBB
};

// The image of icon group `groupId` that the platform would choose for the
// given size and colour depth (closest size first, then the deepest colour
// not above `bitsPerPixel`).
std::optional<IconImage> ReadIcon(const ResourceTable& table, std::uint16_t groupId, int size,
                                  int bitsPerPixel, std::string* error);

// Predefined window-class ordinals of dialog controls.
inline constexpr std::uint16_t kClassButton = 0x80;
inline constexpr std::uint16_t kClassStatic = 0x82;

struct DialogItem {
    std::uint32_t helpId = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::int32_t id = 0; // -1 is all bits set
    ResourceId windowClass;
    ResourceId title; // text, or an ordinal (an icon resource for SS_ICON)
    std::vector<std::uint8_t> creationData;
};

// An extended dialog template (DLGTEMPLATEEX) in plain form.
struct DialogTemplate {
    std::uint16_t version = 0;
    std::uint16_t signature = 0;
    std::uint32_t helpId = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    ResourceId menu;
    ResourceId windowClass;
    std::wstring caption;
    std::uint16_t pointSize = 0;
    std::uint16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t charset = 0;
    std::wstring typeface;
    std::vector<DialogItem> items;
};

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes,
                                                  std::string* error);

// Dialog template `id` of the table, parsed.
std::optional<DialogTemplate> LoadDialogTemplate(const ResourceTable& table, std::uint16_t id,
                                                 std::string* error);

} // namespace platform::res
