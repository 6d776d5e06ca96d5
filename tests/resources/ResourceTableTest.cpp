#include "ExecutableResources.h"
#include "ModuleResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace platform::res;

namespace {

struct Expected {
    std::uint16_t type;
    std::uint16_t id;
    std::uint16_t language;
};

constexpr std::uint16_t kChinesePrc = 0x0804;
constexpr std::uint16_t kEnglishUs = 0x0409;

const Expected kAllResources[] = {
    {kTypeIcon, 1, kChinesePrc},     {kTypeIcon, 2, kChinesePrc},
    {kTypeIcon, 3, kChinesePrc},     {kTypeIcon, 4, kChinesePrc},
    {kTypeIcon, 5, kChinesePrc},     {kTypeIcon, 6, kChinesePrc},
    {kTypeIcon, 7, kChinesePrc},     {kTypeIcon, 8, kChinesePrc},
    {kTypeIcon, 9, kChinesePrc},     {kTypeGroupIcon, 128, kChinesePrc},
    {kTypeDialog, 100, kChinesePrc}, {kTypeDialog, 102, kChinesePrc},
    {kTypeString, 7, kChinesePrc},   {kTypeVersion, 1, kChinesePrc},
    {kTypeManifest, 1, kEnglishUs},
};

auto Key(std::uint16_t type, std::uint16_t id, std::uint16_t language) {
    return std::make_tuple(type, id, language);
}

TEST(ResourceTable, HoldsEveryResourceAndNoOther) {
    const auto& entries = TheExecutable().table.Entries();
    std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>> actual, expected;
    for (const ResourceEntry& entry : entries) {
        ASSERT_TRUE(entry.type.isOrdinal) << Utf8(entry.type.name);
        ASSERT_TRUE(entry.name.isOrdinal) << Utf8(entry.name.name);
        actual.push_back(Key(entry.type.ordinal, entry.name.ordinal, entry.language));
    }
    for (const Expected& e : kAllResources)
        expected.push_back(Key(e.type, e.id, e.language));
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(actual, expected);
}

TEST(ResourceTable, ModuleSeesTheBytesInTheFile) {
    const ResourceTable& module = platform::core::ModuleResources();
    const auto& fromFile = TheExecutable().table.Entries();
    ASSERT_EQ(module.Entries().size(), fromFile.size());
    for (std::size_t i = 0; i < fromFile.size(); ++i) {
        const ResourceEntry& a = module.Entries()[i];
        const ResourceEntry& b = fromFile[i];
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.language, b.language);
        EXPECT_TRUE(std::equal(a.data.begin(), a.data.end(), b.data.begin(), b.data.end()))
            << "entry " << i;
    }
}

TEST(ResourceTable, FindsByLanguageAndFallsBack) {
    const ResourceTable& table = TheExecutable().table;
    struct Case {
        std::uint16_t type, id;
        int language; // -1: the platform's order
        bool found;
        std::uint16_t foundLanguage;
    };
    const Case cases[] = {
        {kTypeDialog, 100, kChinesePrc, true, kChinesePrc},
        {kTypeDialog, 100, kEnglishUs, false, 0},
        {kTypeDialog, 100, -1, true, kChinesePrc},
        {kTypeManifest, 1, kEnglishUs, true, kEnglishUs},
        {kTypeManifest, 1, -1, true, kEnglishUs},
        {kTypeDialog, 101, -1, false, 0},
        {kTypeVersion, 2, -1, false, 0},
    };
    for (const Case& c : cases) {
        const ResourceEntry* entry =
            c.language < 0 ? table.Find(c.type, c.id)
                           : table.Find(c.type, c.id, static_cast<std::uint16_t>(c.language));
        ASSERT_EQ(entry != nullptr, c.found) << c.type << "/" << c.id << " in " << c.language;
        if (entry) {
            EXPECT_EQ(entry->language, c.foundLanguage);
        }
    }
}

} // namespace
