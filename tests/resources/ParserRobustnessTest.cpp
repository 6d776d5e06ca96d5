// Bad and truncated resource data: every reader must answer with an error,
// never read past the end (the sanitizer build checks the latter).
#include "ExecutableResources.h"
#include "resources/ElfSection.h"
#include "resources/IconGroup.h"
#include "resources/VersionBlock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform::res;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Reader = std::function<bool(std::span<const std::uint8_t>, std::string*)>;

// `read` reduces a parser to success or failure plus its error text, so that parsers with
// different result types can share one loop.
struct Sample {
    const char* name;
    std::uint16_t type, id;
    Reader read;
};

// The samples serve two tests: one cuts each resource short, the other looks up a reader here by
// resource type. A type used in BadFieldsAreNamedErrors therefore needs a sample in this table.
const Sample kSamples[] = {
    {"About template", kTypeDialog, 100,
     [](auto bytes, auto error) { return ParseDialogTemplate(bytes, error).has_value(); }},
    {"main template", kTypeDialog, 102,
     [](auto bytes, auto error) { return ParseDialogTemplate(bytes, error).has_value(); }},
    {"version block", kTypeVersion, 1,
     [](auto bytes, auto error) { return ParseVersionBlock(bytes, error).has_value(); }},
    {"icon group", kTypeGroupIcon, 128,
     [](auto bytes, auto error) { return ParseIconGroup(bytes, error).has_value(); }},
    {"16-pixel 4-bit icon", kTypeIcon, 3,
     [](auto bytes, auto error) { return DecodeIconImage(bytes, error).has_value(); }},
    {"16-pixel 24-bit icon", kTypeIcon, 9,
     [](auto bytes, auto error) { return DecodeIconImage(bytes, error).has_value(); }},
};

Bytes Copy(std::span<const std::uint8_t> bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

TEST(ParserRobustness, EveryTruncationIsAnError) {
    for (const Sample& sample : kSamples) {
        const Bytes full = Copy(ResourceBytes(sample.type, sample.id));
        std::string error;
        // The full resource has to parse first; otherwise the failures below would say nothing
        // about the cut.
        ASSERT_TRUE(sample.read(full, &error)) << sample.name << ": " << error;
        for (std::size_t length = 0; length < full.size(); ++length) {
            // A heap copy of exactly `length` bytes, so any overread is caught.
            const Bytes cut(full.begin(), full.begin() + static_cast<long>(length));
            // Without this, the message of the previous cut would satisfy the check for a
            // non-empty error.
            error.clear();
            EXPECT_FALSE(sample.read(cut, &error)) << sample.name << " cut to " << length;
            EXPECT_FALSE(error.empty()) << sample.name << " cut to " << length;
        }
    }
}

// A resource file cut anywhere parses only at an entry's end, and then
// yields exactly the entries before the cut.
TEST(ParserRobustness, ResourceFileTruncations) {
    const auto& resources = TheExecutable();
    const Bytes full = Copy(resources.section);
    // The file opens with an empty marker entry of 32 bytes, which the table does not list. A cut
    // right behind it is therefore valid and yields no entries.
    constexpr std::size_t kMarkerEnd = 32;
    std::vector<std::size_t> ends;
    // An entry's data points into the section, so the pointer difference is its offset in the
    // file, and adding the size gives the end.
    for (const ResourceEntry& entry : resources.table.Entries())
        ends.push_back(static_cast<std::size_t>(entry.data.data() - resources.section.data()) +
                       entry.data.size());
    // The uncut file is included as the last length, where every entry must be present.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        std::size_t whole = 0;
        bool atEnd = length == 0 || length == kMarkerEnd;
        for (std::size_t end : ends) {
            whole += end <= length;
            // Data is padded to four bytes, and the padding may be cut anywhere. For data ending
            // at 45 the lengths 45 to 48 are accepted, and 49 already starts an incomplete next
            // header.
            atEnd = atEnd || (end <= length && length <= (end + 3) / 4 * 4);
        }
        const Bytes cut(full.begin(), full.begin() + static_cast<long>(length));
        std::string error;
        auto table = ResourceTable::Parse(cut, &error);
        // Checks both directions: a valid cut must parse and any other must fail. It is an ASSERT
        // because one wrong length would likely be followed by many more.
        ASSERT_EQ(table.has_value(), atEnd) << "cut to " << length << ": " << error;
        if (table) {
            EXPECT_EQ(table->Entries().size(), whole) << "cut to " << length;
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// `offset` counts from the start of the resource's own bytes, and `value` replaces as many bytes
// as it holds.
struct Corruption {
    const char* what;
    std::uint16_t type, id;
    std::size_t offset;
    Bytes value;
    const char* message; // part of the expected error
};

// Does not grow `bytes`: the whole of `value` has to fit behind `offset`.
void Patch(Bytes& bytes, std::size_t offset, const Bytes& value) {
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<long>(offset));
}

TEST(ParserRobustness, BadFieldsAreNamedErrors) {
    // Each case breaks one field of a valid resource, so the error can only come from that field.
    // A group count of 10 asks for one entry more than the nine present. A height of 31 cannot be
    // split into equal colour and mask halves. Of the palette sizes, 17 exceeds what 4 bits can
    // index, while 2 leaves pixels pointing past the palette. The largest header size and width
    // would overflow careless sums.
    const Corruption cases[] = {
        {"template signature", kTypeDialog, 100, 2, {0, 0}, "not an extended dialog template"},
        {"template item count", kTypeDialog, 102, 16, {4, 0}, "truncated"},
        {"group type", kTypeGroupIcon, 128, 2, {2, 0}, "is not an icon group"},
        {"group count", kTypeGroupIcon, 128, 4, {10, 0}, "truncated"},
        {"bitmap header size", kTypeIcon, 3, 0, {12, 0, 0, 0}, "not a BITMAPINFOHEADER"},
        {"huge bitmap header", kTypeIcon, 3, 0, {0xFF, 0xFF, 0xFF, 0xFF}, "truncated"},
        {"bitmap width", kTypeIcon, 3, 4, {0xFF, 0xFF, 0xFF, 0x7F}, "bad size"},
        {"bitmap odd height", kTypeIcon, 3, 8, {31, 0, 0, 0}, "bad size"},
        {"bitmap depth", kTypeIcon, 3, 14, {16, 0}, "16 bits per pixel"},
        {"bitmap compression", kTypeIcon, 3, 16, {1, 0, 0, 0}, "compressed"},
        {"palette too large", kTypeIcon, 3, 32, {17, 0, 0, 0}, "palette colours"},
        {"palette too small", kTypeIcon, 3, 32, {2, 0, 0, 0}, "palette index"},
        {"version length", kTypeVersion, 1, 0, {0xFF, 0xFF}, "out of bounds"},
        {"version key", kTypeVersion, 1, 6, {'X', 0}, "root key"},
        {"version signature", kTypeVersion, 1, 40, {0, 0, 0, 0}, "signature"},
    };
    for (const Corruption& c : cases) {
        Bytes bytes = Copy(ResourceBytes(c.type, c.id));
        Patch(bytes, c.offset, c.value);
        std::string error;
        bool read = false;
        // Readers are chosen by type alone, so two samples of one type run the same parser on the
        // same bytes. A success is kept, and after failures `error` holds the last message.
        for (const Sample& sample : kSamples) {
            if (sample.type == c.type)
                read = read || sample.read(bytes, &error);
        }
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ParserRobustness, BadResourceHeaders) {
    // The empty marker entry, then the first resource's header at 32.
    const Bytes start = Copy(TheExecutable().section.first(64));
    // Twenty-four bytes from offset 40 reach exactly to the end of the 64-byte start, so the
    // search for the null runs out of data.
    const Bytes noNull(24, 'A');
    struct Case {
        std::size_t offset;
        Bytes value;
        const char* message;
    } cases[] = {
        {4, {8, 0, 0, 0}, "too small"},              // the marker's header size
        {32, {0xFF, 0xFF, 0xFF, 0xFF}, "truncated"}, // the resource's data size
        {36, {0xF0, 0xFF, 0xFF, 0xFF}, "truncated"}, // the resource's header size
        {40, noNull, "terminating null"},            // its type as text that never ends
    };
    // The header size 0xFFFFFFF0 is a multiple of four, and added to offset 32 it would wrap to 16
    // in 32-bit arithmetic. The reader has to report it as truncated rather than jump back.
    for (const Case& c : cases) {
        Bytes bytes = start;
        Patch(bytes, c.offset, c.value);
        std::string error;
        EXPECT_FALSE(ResourceTable::Parse(bytes, &error)) << c.offset;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.offset << ": " << error;
    }
}

TEST(ParserRobustness, BadElfFiles) {
    const Bytes& file = TheExecutable().file;
    std::string error;
    // Shows that the intact file has the section, so each failure below is due to the change made
    // to it.
    ASSERT_TRUE(FindElfSection(file, ".rsrc", &error)) << error;
    // The lengths end before the magic number is complete, after the identification bytes, one
    // byte short of the 64-byte ELF header, in the middle of the file and just before its last
    // byte.
    for (std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{16}, std::size_t{63},
                               file.size() / 2, file.size() - 1}) {
        const Bytes cut(file.begin(), file.begin() + static_cast<long>(length));
        error.clear();
        EXPECT_FALSE(FindElfSection(cut, ".rsrc", &error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
    struct Case {
        std::size_t offset;
        Bytes value;
        const char* message;
    } cases[] = {
        {0, {'M', 'Z'}, "not an ELF file"},
        {5, {2}, "little-endian"},
        {0x3C, {0xFF, 0xFF}, "bad section header table"}, // section count
        {0x3E, {0xFF, 0xFF}, "bad section header table"}, // name table index
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the damage does not add up.
        Bytes bytes = file;
        Patch(bytes, c.offset, c.value);
        error.clear();
        EXPECT_FALSE(FindElfSection(bytes, ".rsrc", &error)) << c.offset;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.offset << ": " << error;
    }
    // The file is intact here, so the lookup itself must fail, and with exactly this message.
    EXPECT_FALSE(FindElfSection(file, ".nosuchsection", &error));
    EXPECT_EQ(error, "ELF: no section named .nosuchsection");
    EXPECT_FALSE(ReadWholeFile("/nonexistent/quorvel", &error));
    EXPECT_NE(error.find("cannot open /nonexistent/quorvel"), std::string::npos) << error;
}

} // namespace
