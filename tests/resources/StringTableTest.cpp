#include "ExecutableResources.h"
#include "ResFileBuilder.h"

#include <gtest/gtest.h>

using namespace platform::res;

namespace {

TEST(StringTable, HoldsOnlyTheAboutMenuText) {
    const ResourceTable& table = TheExecutable().table;
    for (unsigned id = 0; id <= 0xFFFF; ++id) {
        auto text = ReadString(table, static_cast<std::uint16_t>(id));
        if (id == 101) {
            ASSERT_TRUE(text);
            EXPECT_EQ(Utf8(*text), "关于 Quorvel(&A)...");
        } else {
            EXPECT_FALSE(text) << "string " << id << ": " << Utf8(*text);
        }
    }
}

// Block 1 (ids 0 to 15) with the given counted strings first, the rest
// empty.
ResourceTable TableWithBlock(std::vector<std::uint8_t> block, std::vector<std::uint8_t>& storage) {
    storage = BuildResFile({{kTypeString, 1, 0x0804, std::move(block)}});
    return ResourceTable::Parse(storage, nullptr).value();
}

TEST(StringTable, DecodesUtf16AndSkipsBadBlocks) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> block;
        std::uint16_t id;
        std::optional<std::wstring> text;
    };
    const Case cases[] = {
        {"third string", Units({0, 0, 2, 'h', 'i'}), 2, L"hi"},
        {"empty string", Units({0, 0, 2, 'h', 'i'}), 1, std::nullopt},
        {"surrogate pair", Units({2, 0xD83D, 0xDE00}), 0, L"\U0001F600"},
        {"lone surrogate", Units({2, 0xD800, 'A'}), 0,
         L"\xFFFD"
         L"A"},
        {"count past the end", Units({0, 9, 'a'}), 1, std::nullopt},
        {"string after a bad count", Units({0xFFFF, 'a'}), 3, std::nullopt},
        {"block cut short", Units({0, 0}), 5, std::nullopt},
        {"other block", Units({1, 'x'}), 16, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> storage;
        const ResourceTable table = TableWithBlock(c.block, storage);
        EXPECT_EQ(ReadString(table, c.id), c.text) << c.what;
    }
}

} // namespace
