// The PE reader against the platform's own loader, under Wine: this
// program's resources (the viewer's, linked in) read out of its image in
// memory, the way a Win32 backend finds its module's resources, match those
// read out of its file, and FindResourceExW finds each one at the very bytes
// the reader gives.
#include "resources/ElfSection.h"
#include "resources/PeResources.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

using namespace platform::res;

namespace {

std::span<const std::uint8_t> OwnImage() {
    const auto* base = reinterpret_cast<const std::uint8_t*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    return {base, headers->OptionalHeader.SizeOfImage};
}

std::string OwnFileName() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    char narrow[MAX_PATH * 2];
    WideCharToMultiByte(CP_ACP, 0, path, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

const ResourceTable& ImageTable() {
    static const ResourceTable table = [] {
        std::string error;
        auto read = ReadPeResources(OwnImage(), PeLayout::Image, &error);
        EXPECT_TRUE(read) << error;
        return read.value_or(ResourceTable{});
    }();
    return table;
}

LPCWSTR AsName(const ResourceId& id) {
    return id.isOrdinal ? MAKEINTRESOURCEW(id.ordinal) : id.name.c_str();
}

TEST(ModuleResources, ImageAndFileHoldTheSameResources) {
    std::string error;
    auto file = ReadWholeFile(OwnFileName(), &error);
    ASSERT_TRUE(file) << error;
    auto fromFile = ReadPeResources(*file, PeLayout::File, &error);
    ASSERT_TRUE(fromFile) << error;
    const auto& image = ImageTable().Entries();
    const auto& stored = fromFile->Entries();
    EXPECT_EQ(image.size(), 15u); // the viewer's resources, all of them
    ASSERT_EQ(image.size(), stored.size());
    for (std::size_t i = 0; i < image.size(); ++i) {
        EXPECT_EQ(image[i].type, stored[i].type) << "entry " << i;
        EXPECT_EQ(image[i].name, stored[i].name) << "entry " << i;
        EXPECT_EQ(image[i].language, stored[i].language) << "entry " << i;
        EXPECT_TRUE(std::equal(image[i].data.begin(), image[i].data.end(), stored[i].data.begin(),
                               stored[i].data.end()))
            << "entry " << i;
    }
}

TEST(ModuleResources, TheLoaderFindsEachResourceWhereTheReaderDoes) {
    HMODULE module = GetModuleHandleW(nullptr);
    ASSERT_FALSE(ImageTable().Entries().empty());
    for (const ResourceEntry& entry : ImageTable().Entries()) {
        HRSRC found =
            FindResourceExW(module, AsName(entry.type), AsName(entry.name), entry.language);
        ASSERT_NE(found, nullptr) << entry.type.ordinal << "/" << entry.name.ordinal;
        EXPECT_EQ(SizeofResource(module, found), entry.data.size());
        EXPECT_EQ(LockResource(LoadResource(module, found)), entry.data.data());
    }
}

} // namespace
