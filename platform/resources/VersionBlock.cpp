/*
 * Turns a version resource, a tree of length-prefixed nodes, into a plain VersionInfo.
 * ParseVersionBlock checks the root node and its fixed part, then descends through nested
 * ForEachChild calls whose visitors collect string tables and translation pairs. Nodes only borrow
 * spans of the input, while the result owns its strings. A failure at any depth stops the walk and
 * leaves the caller with nothing.
 */
#include "resources/VersionBlock.h"

#include "ByteReader.h"

namespace platform::res {

namespace {

constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::size_t kFixedSize = 13 * 4;
constexpr std::uint16_t kTextValue = 1;

// One node: length, value length, type, key, value, then its children, each
// piece aligned to 32 bits from the start of the block.
struct Node {
    std::wstring key;
    std::uint16_t type = 0;
    std::uint16_t valueLength = 0; // in bytes for binary, in characters for text
    std::span<const std::uint8_t> value;
    std::span<const std::uint8_t> children;
    std::size_t childrenOffset = 0; // of `children`, in the block
};

// Reads the node at the next 32-bit boundary and leaves `in` at that node's end, so repeated calls
// step through siblings.
bool ReadNode(ByteReader& in, std::span<const std::uint8_t> block, Node& node) {
    if (!in.AlignTo(4))
        return false;
    std::size_t start = in.Offset();
    std::uint16_t length = 0;
    if (!in.U16(length) || !in.U16(node.valueLength) || !in.U16(node.type))
        return false;
    // The length counts from the node's first byte and includes the three 16-bit fields just read,
    // hence the minimum of 6.
    if (length < 6 || start + length > in.Offset() + in.Remaining())
        return in.Fail("node length " + std::to_string(length) + " out of bounds");
    // Ends with the node, so key and value cannot run into a sibling, but starts at the block's
    // first byte to keep alignment absolute. Its failures are reported through `in`.
    ByteReader inner(block.first(start + length), nullptr, "");
    inner.Skip(in.Offset());
    // A valueLength of 5 means 10 bytes for text and 5 for binary.
    std::size_t valueBytes =
        node.type == kTextValue ? node.valueLength * std::size_t{2} : node.valueLength;
    if (!inner.Text(node.key) || !inner.AlignTo(4) || !inner.Bytes(valueBytes, node.value))
        return in.Fail("node runs past its length");
    inner.AlignTo(4);
    node.childrenOffset = inner.Offset();
    node.children = block.subspan(node.childrenOffset, start + length - node.childrenOffset);
    // With start 40 and length 30, `in` stands at 46 and skips 24 bytes to 70; the next ReadNode
    // aligns to 72.
    return in.Skip(start + length - in.Offset());
}

// Stops with false at the first child that is malformed or that `visit` rejects; a parent without
// children gives true.
template <typename Visit>
bool ForEachChild(const Node& parent, std::span<const std::uint8_t> block, std::string* error,
                  Visit visit) {
    // Children are read in the whole block so that alignment stays right.
    ByteReader in(block.first(parent.childrenOffset + parent.children.size()), error,
                  "version block");
    in.Skip(parent.childrenOffset);
    while (!in.AtEnd()) {
        Node child;
        if (!ReadNode(in, block, child) || !visit(child))
            return false;
    }
    return true;
}

// Joins little-endian byte pairs, ignoring an odd last byte, and removes at most one trailing
// null: units 0x41, 0 give "A" and true, an empty value gives false.
std::wstring TextValue(const Node& node, bool& nullTerminated) {
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i + 1 < node.value.size(); i += 2)
        units.push_back(static_cast<std::uint16_t>(node.value[i] | node.value[i + 1] << 8));
    nullTerminated = !units.empty() && units.back() == 0;
    if (nullTerminated)
        units.pop_back();
    return DecodeUtf16(units);
}

} // namespace

std::optional<VersionInfo> ParseVersionBlock(std::span<const std::uint8_t> bytes,
                                             std::string* error) {
    VersionInfo info;
    ByteReader in(bytes, error, "version block");
    Node root;
    if (!ReadNode(in, bytes, root))
        return std::nullopt;
    if (root.key != L"VS_VERSION_INFO")
        return Failure<VersionInfo>(error, "version block: root key is not VS_VERSION_INFO");
    if (root.value.size() != kFixedSize)
        return Failure<VersionInfo>(error, "version block: fixed part of " +
                                               std::to_string(root.value.size()) + " bytes");
    ByteReader fixed(root.value, error, "version block fixed part");
    FixedFileInfo& f = info.fixed;
    // The fields in stored order. The size check above covers all 13 reads, so their results need
    // no test.
    for (std::uint32_t* field :
         {&f.signature, &f.structVersion, &f.fileVersionMS, &f.fileVersionLS, &f.productVersionMS,
          &f.productVersionLS, &f.fileFlagsMask, &f.fileFlags, &f.fileOS, &f.fileType,
          &f.fileSubtype, &f.fileDateMS, &f.fileDateLS})
        fixed.U32(*field);
    if (f.signature != kFixedSignature)
        return Failure<VersionInfo>(error, "version block: bad fixed-part signature");

    bool ok = ForEachChild(root, bytes, error, [&](const Node& section) {
        if (section.key == L"StringFileInfo") {
            return ForEachChild(section, bytes, error, [&](const Node& tableNode) {
                VersionStringTable table{tableNode.key, {}};
                bool tableOk = ForEachChild(tableNode, bytes, error, [&](const Node& string) {
                    VersionString entry{string.key, {}, false};
                    entry.value = TextValue(string, entry.nullTerminated);
                    table.strings.push_back(std::move(entry));
                    return true;
                });
                info.stringTables.push_back(std::move(table));
                return tableOk;
            });
        }
        if (section.key == L"VarFileInfo") {
            return ForEachChild(section, bytes, error, [&](const Node& var) {
                if (var.key != L"Translation")
                    return true;
                ByteReader pairs(var.value, error, "version block translation");
                // Each pair takes four bytes: a 6-byte value yields one pair, then the missing
                // code page fails the whole parse.
                while (!pairs.AtEnd()) {
                    std::uint16_t language = 0, codePage = 0;
                    if (!pairs.U16(language) || !pairs.U16(codePage))
                        return false;
                    info.translations.emplace_back(language, codePage);
                }
                return true;
            });
        }
        // Sections with other keys are skipped, not refused.
        return true;
    });
    if (!ok)
        return std::nullopt;
    return info;
}

} // namespace platform::res
