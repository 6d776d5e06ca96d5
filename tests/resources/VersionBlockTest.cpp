#include "resources/VersionBlock.h"
#include "ExecutableResources.h"

#include <gtest/gtest.h>

using namespace platform::res;

namespace {

const VersionInfo& Version() {
    static const VersionInfo info = [] {
        std::string error;
        auto parsed = ParseVersionBlock(ResourceBytes(kTypeVersion, 1), &error);
        EXPECT_TRUE(parsed) << error;
        return parsed.value_or(VersionInfo{});
    }();
    return info;
}

TEST(VersionBlock, FixedPart) {
    const FixedFileInfo& f = Version().fixed;
    struct Field {
        const char* name;
        std::uint32_t actual, expected;
    };
    const Field fields[] = {
        {"signature", f.signature, 0xFEEF04BD},
        {"structure version", f.structVersion, 0x00010000},
        {"file version MS", f.fileVersionMS, 0x00010000},
        {"file version LS", f.fileVersionLS, 0x00000001},
        {"product version MS", f.productVersionMS, 0x00010000},
        {"product version LS", f.productVersionLS, 0x00000001},
        {"file flags mask", f.fileFlagsMask, 0x3F},
        {"file flags", f.fileFlags, 0x1},
        {"file OS", f.fileOS, 0x4},
        {"file type", f.fileType, 0x1},
        {"file subtype", f.fileSubtype, 0},
        {"file date MS", f.fileDateMS, 0},
        {"file date LS", f.fileDateLS, 0},
    };
    for (const Field& field : fields)
        EXPECT_EQ(field.actual, field.expected) << field.name;
}

TEST(VersionBlock, StringsInOrder) {
    ASSERT_EQ(Version().stringTables.size(), 1u);
    const VersionStringTable& table = Version().stringTables[0];
    EXPECT_EQ(Utf8(table.key), "080403a8");
    const std::pair<const char*, const char*> expected[] = {
        {"CompanyName", "The Quorvel Project"},
        {"FileDescription", "Quorvel"},
        {"FileVersion", "1.0.0.1"},
        {"InternalName", "Quorvel.exe"},
        {"LegalCopyright", "© 2026 The Quorvel Project"},
        {"OriginalFilename", "Quorvel.exe"},
        {"ProductName", "Quorvel"},
        {"ProductVersion", "1.0.0.1"},
    };
    ASSERT_EQ(table.strings.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Utf8(table.strings[i].key), expected[i].first);
        EXPECT_EQ(Utf8(table.strings[i].value), expected[i].second);
        EXPECT_TRUE(table.strings[i].nullTerminated) << expected[i].first;
    }
}

TEST(VersionBlock, TranslationIsChinesePrcCodePage936) {
    using Pair = std::pair<std::uint16_t, std::uint16_t>;
    EXPECT_EQ(Version().translations, (std::vector<Pair>{{0x0804, 936}}));
}

} // namespace
