// The resource directory of 32-bit (PE32) and 64-bit (PE32+) PE files: built
// here, so that every level, both layouts and each bad field can be reached
// in either; and the real file of a Windows build when QUORVEL_RESOURCE_EXE
// names one (PeFile.*).
#include "resources/PeResources.h"
#include "ExecutableResources.h"
#include "LittleEndian.h"
#include "PeFileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

using namespace platform::res;

namespace {

constexpr std::uint16_t kChinesePrc = 0x0804;
constexpr std::uint16_t kEnglishUs = 0x0409;

ResourceId Ordinal(std::uint16_t ordinal) {
    return ResourceId{true, ordinal, {}};
}

ResourceId Named(const std::wstring& name) {
    return ResourceId{false, 0, name};
}

const std::vector<PeResource> kResources = {
    {Ordinal(kTypeManifest), Ordinal(1), kEnglishUs, Bytes{'<', '?', 'x'}},
    {Ordinal(kTypeDialog), Ordinal(102), kChinesePrc, Bytes(30, 0x66)},
    {Ordinal(kTypeDialog), Ordinal(100), kChinesePrc, Bytes{1, 0, 0xFF, 0xFF}},
    {Ordinal(kTypeDialog), Ordinal(100), kEnglishUs, Bytes{1, 0, 0xFF, 0xFF, 9}},
    {Named(L"PNG"), Named(L"\u5b8b\u4f53"), 0, Bytes{0x89, 'P', 'N', 'G'}},
    {Ordinal(kTypeString), Ordinal(7), kChinesePrc, Bytes{}},
};

using Key = std::tuple<bool, std::uint16_t, std::wstring, bool, std::uint16_t, std::wstring,
                       std::uint16_t, Bytes>;

std::vector<Key> Keys(const std::vector<ResourceEntry>& entries) {
    std::vector<Key> keys;
    for (const ResourceEntry& e : entries)
        keys.emplace_back(e.type.isOrdinal, e.type.ordinal, e.type.name, e.name.isOrdinal,
                          e.name.ordinal, e.name.name, e.language,
                          Bytes(e.data.begin(), e.data.end()));
    return keys;
}

std::vector<Key> Keys(const std::vector<PeResource>& resources) {
    std::vector<Key> keys;
    for (const PeResource& r : resources)
        keys.emplace_back(r.type.isOrdinal, r.type.ordinal, r.type.name, r.name.isOrdinal,
                          r.name.ordinal, r.name.name, r.language, r.data);
    return keys;
}

class PeResources : public testing::TestWithParam<PeFormat> {
  protected:
    const PeFile& Sample() const {
        static const PeFile pe32 = BuildPeFile(BuildResourceDirectory(kResources));
        static const PeFile pe32Plus =
            BuildPeFile(BuildResourceDirectory(kResources), PeFormat::Pe32Plus);
        return GetParam() == PeFormat::Pe32 ? pe32 : pe32Plus;
    }
    // Offsets into the sample's resource directory, followed from its root.
    std::size_t TableOf(const Bytes& file, std::size_t entry) const {
        return Sample().directory + (Get32(file, entry + 4) & 0x7FFFFFFF);
    }
};

INSTANTIATE_TEST_SUITE_P(Formats, PeResources, testing::Values(PeFormat::Pe32, PeFormat::Pe32Plus),
                         [](const testing::TestParamInfo<PeFormat>& format) {
                             return format.param == PeFormat::Pe32 ? "Pe32" : "Pe32Plus";
                         });

TEST_P(PeResources, ReadsEveryLevelInBothLayouts) {
    auto expected = Keys(kResources);
    std::sort(expected.begin(), expected.end());
    for (PeLayout layout : {PeLayout::File, PeLayout::Image}) {
        const Bytes& bytes = layout == PeLayout::File ? Sample().file : Sample().image;
        std::string error;
        auto table = ReadPeResources(bytes, layout, &error);
        ASSERT_TRUE(table) << error;
        auto actual = Keys(table->Entries());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected);
        const ResourceEntry* dialog = table->Find(kTypeDialog, 100);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->language, kChinesePrc);
        EXPECT_EQ(dialog->data.size(), 4u);
    }
}

TEST_P(PeResources, NoResourceDirectoryIsAnEmptyTable) {
    std::string error;
    auto table = ReadPeResources(BuildPeFile({}, GetParam()).file, PeLayout::File, &error);
    ASSERT_TRUE(table) << error;
    EXPECT_TRUE(table->Entries().empty());
}

// A heap copy of exactly the cut length, so that any overread is caught.
TEST_P(PeResources, EveryTruncationIsAnError) {
    for (PeLayout layout : {PeLayout::File, PeLayout::Image}) {
        const Bytes& full = layout == PeLayout::File ? Sample().file : Sample().image;
        const std::size_t end =
            layout == PeLayout::File
                ? full.size()
                : kDirectoryAddress + (Sample().file.size() - Sample().directory);
        for (std::size_t length = 0; length < end; ++length) {
            const Bytes cut(full.begin(), full.begin() + static_cast<long>(length));
            std::string error;
            EXPECT_FALSE(ReadPeResources(cut, layout, &error)) << "cut to " << length;
            EXPECT_FALSE(error.empty()) << "cut to " << length;
        }
    }
}

struct Corruption {
    const char* what;
    std::size_t offset;
    std::uint32_t value;
    const char* message; // part of the expected error
};

TEST_P(PeResources, BadFieldsAreNamedErrors) {
    const PeFile& pe = Sample();
    // The optional header's size beside the file's characteristics: one
    // just too small for the format's data directories.
    const std::uint32_t characteristics = Get32(pe.file, pe.fileHeader + 16) & 0xFFFF'0000;
    const auto directoriesOffset =
        static_cast<std::uint32_t>(pe.dataDirectories - pe.optionalHeader);
    const std::string tooSmall = "size " + std::to_string(directoriesOffset - 4) + " too small";
    const std::size_t root = pe.directory;
    const std::size_t firstType = root + 16; // the first type: named, "PNG"
    const std::size_t nameTable = TableOf(pe.file, firstType);
    const std::size_t languageTable = TableOf(pe.file, nameTable + 16);
    const std::size_t dataEntry = pe.directory + Get32(pe.file, languageTable + 16 + 4);
    const Corruption cases[] = {
        {"DOS magic", 0, 0x0000'4D5A, "PE DOS header: not a PE file"},
        {"header offset", 0x3C, 0x7FFF'FFFF, "PE file header: truncated"},
        {"signature", pe.fileHeader - 4, 0x0000'4551, "PE file header: no PE signature"},
        {"section count", pe.fileHeader, 0xFFFF'014C, "PE section table: truncated"},
        {"optional header magic", pe.optionalHeader, 0x0000'0107,
         "magic 263 is neither a 32-bit (PE32) nor a 64-bit (PE32+) file's"},
        {"optional header size", pe.fileHeader + 16, characteristics | 0x40, "size 64 too small"},
        {"optional header size at the directories", pe.fileHeader + 16,
         characteristics | (directoriesOffset - 4), tooSmall.c_str()},
        {"data directory count", pe.dataDirectories - 4, 0x100, "overrun the header"},
        {"directory address", pe.dataDirectories + 16, 0x5000, "lie outside the file"},
        {"directory size", pe.dataDirectories + 20, 0x10000, "lie outside the file"},
        {"root entry count", root + 12, 0x7FFF'0000, "PE resource directory: "},
        {"type entry to data", firstType + 4, 0x0000'0010, "type entry leads to data, not a table"},
        {"type name outside", firstType, 0xFFFF'FFF0, "PE resource name: truncated"},
        {"name as ordinal too large", nameTable + 16, 0x0001'0000, "ordinal 65536 out of range"},
        {"language named", languageTable + 16, 0x8000'0000, "language is not a language id"},
        {"language entry to table", languageTable + 20, 0x8000'0000,
         "language entry leads to a table, not data"},
        {"data address", dataEntry, 0x0FFF'FFF0, "PE resource data entry: 4 bytes at address"},
        {"data size", dataEntry + 4, 0x0100'0000, "lie outside the file at offset"},
    };
    for (const Corruption& c : cases) {
        Bytes bytes = pe.file;
        Set32(bytes, c.offset, c.value);
        std::string error;
        EXPECT_FALSE(ReadPeResources(bytes, PeLayout::File, &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("offset"), std::string::npos) << c.what << ": " << error;
    }
}

// Tables shared between branches would multiply the entries without end: a
// root of 100 types leading to one table of 100 names, leading to one table
// of 100 languages, all leading to one data entry (a million resources in
// 2.5 KB).
TEST_P(PeResources, SharedTablesAreAnError) {
    constexpr std::uint32_t kCount = 100;
    constexpr std::uint32_t kTableSize = 16 + kCount * 8;
    Bytes directory;
    for (std::uint32_t level = 0; level < 3; ++level) {
        directory.resize(directory.size() + 14);
        Put16(directory, kCount);
        const std::uint32_t next = (level + 1) * kTableSize;
        for (std::uint32_t id = 1; id <= kCount; ++id) {
            Put32(directory, id);
            Put32(directory, level < 2 ? 0x8000'0000 | next : next);
        }
    }
    Put32(directory, kDirectoryAddress);
    Put32(directory, 4);
    Put32(directory, 0);
    Put32(directory, 0);
    std::string error;
    EXPECT_FALSE(ReadPeResources(BuildPeFile(directory, GetParam()).file, PeLayout::File, &error));
    EXPECT_NE(error.find("more entries than the directory can hold"), std::string::npos) << error;
}

// The real file of a Windows build, of the format QUORVEL_RESOURCE_PE_MAGIC
// names when set: its optional header's magic, 0x10B for the 32-bit build
// and 0x20B for the 64-bit one.
TEST(PeFile, IsOfTheBuildsFormat) {
    const ExecutableResources& exe = TheExecutable();
    ASSERT_TRUE(exe.isPe) << exe.path << " is not a PE file";
    const char* expected = std::getenv("QUORVEL_RESOURCE_PE_MAGIC");
    if (expected == nullptr)
        GTEST_SKIP() << "QUORVEL_RESOURCE_PE_MAGIC names no format";
    ASSERT_GE(exe.file.size(), 0x40u);
    const std::size_t optional = Get32(exe.file, 0x3C) + 24;
    ASSERT_GE(exe.file.size(), optional + 2);
    const unsigned magic = exe.file[optional] | exe.file[optional + 1] << 8;
    EXPECT_EQ(magic, std::stoul(expected, nullptr, 16)) << exe.path;
}

// The real file of a Windows build: cut inside any resource's data, it is
// an error, never a shorter resource.
TEST(PeFile, CutInsideAnyResourceIsAnError) {
    const ExecutableResources& exe = TheExecutable();
    ASSERT_TRUE(exe.isPe) << exe.path << " is not a PE file";
    ASSERT_FALSE(exe.table.Entries().empty());
    for (const ResourceEntry& entry : exe.table.Entries()) {
        ASSERT_FALSE(entry.data.empty());
        const auto end =
            static_cast<std::size_t>(entry.data.data() - exe.file.data()) + entry.data.size();
        const Bytes cut(exe.file.begin(), exe.file.begin() + static_cast<long>(end - 1));
        std::string error;
        EXPECT_FALSE(ReadPeResources(cut, PeLayout::File, &error)) << "cut to " << end - 1;
        EXPECT_NE(error.find("lie outside the file"), std::string::npos) << error;
    }
}

} // namespace
