#include "ExecutableResources.h"
#include "PngFile.h"
#include "ResFileBuilder.h"
#include "resources/IconGroup.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform::res;

namespace {

struct Expected {
    int size, bits, colorCount;
    std::uint32_t bytes;
    std::uint16_t id;
};

const Expected kEntries[] = {
    {48, 4, 16, 1640, 1}, {32, 4, 16, 744, 2},  {16, 4, 16, 296, 3},
    {48, 8, 0, 3752, 4},  {32, 8, 0, 2216, 5},  {16, 8, 0, 1384, 6},
    {48, 24, 0, 7336, 7}, {32, 24, 0, 3240, 8}, {16, 24, 0, 872, 9},
};

IconGroup Group() {
    std::string error;
    auto group = ParseIconGroup(ResourceBytes(kTypeGroupIcon, 128), &error);
    EXPECT_TRUE(group) << error;
    return group.value_or(IconGroup{});
}

TEST(Icon, GroupDirectory) {
    const IconGroup group = Group();
    EXPECT_EQ(group.reserved, 0);
    EXPECT_EQ(group.type, 1);
    ASSERT_EQ(group.entries.size(), std::size(kEntries));
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        const IconGroupEntry& entry = group.entries[i];
        const Expected& e = kEntries[i];
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_EQ(entry.width, e.size);
        EXPECT_EQ(entry.height, e.size);
        EXPECT_EQ(entry.colorCount, e.colorCount);
        EXPECT_EQ(entry.reserved, 0);
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.bitCount, e.bits);
        EXPECT_EQ(entry.bytesInRes, e.bytes);
        EXPECT_EQ(entry.id, e.id);
    }
}

TEST(Icon, EveryImageIsAnUncompressedDibWithMask) {
    for (const Expected& e : kEntries) {
        SCOPED_TRACE("image " + std::to_string(e.id));
        auto bytes = ResourceBytes(kTypeIcon, e.id);
        ASSERT_EQ(bytes.size(), e.bytes);
        std::string error;
        auto header = ParseDibHeader(bytes, &error);
        ASSERT_TRUE(header) << error;
        EXPECT_EQ(header->size, 40u);
        EXPECT_EQ(header->width, e.size);
        EXPECT_EQ(header->height, 2 * e.size);
        EXPECT_EQ(header->planes, 1);
        EXPECT_EQ(header->bitCount, e.bits);
        EXPECT_EQ(header->compression, 0u);
        EXPECT_EQ(header->imageSize, 0u);
        EXPECT_EQ(header->colorsUsed, 0u);
        const std::size_t palette = e.bits <= 8 ? (std::size_t{1} << e.bits) * 4 : 0;
        EXPECT_EQ(40 + palette + DibRowBytes(e.size, e.bits) * e.size +
                      DibRowBytes(e.size, 1) * e.size,
                  e.bytes);

        auto image = DecodeIconImage(bytes, &error);
        ASSERT_TRUE(image) << error;
        std::size_t transparent = 0;
        for (std::uint32_t pixel : image->argb)
            transparent += pixel >> 24 == 0;
        EXPECT_GT(transparent, 0u);
        EXPECT_LT(transparent, image->argb.size());
    }
}

TEST(Icon, AllDepthsShowOnePicture) {
    std::map<int, std::vector<std::uint32_t>> deepest;
    for (const Expected& e : kEntries) {
        if (e.bits == 24)
            deepest[e.size] = DecodeIconImage(ResourceBytes(kTypeIcon, e.id), nullptr).value().argb;
    }
    for (const Expected& e : kEntries) {
        auto image = DecodeIconImage(ResourceBytes(kTypeIcon, e.id), nullptr);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->argb, deepest[e.size]) << "image " << e.id;
    }
}

TEST(Icon, LoadChoosesByClosestSizeThenDeepestFittingColour) {
    struct Case {
        int size, bits;
        std::uint16_t id;
    };
    const Case cases[] = {
        {48, 32, 7}, {32, 32, 8}, {16, 32, 9}, {16, 24, 9},
        {16, 8, 6},  {32, 4, 2},  {48, 1, 1}, // nothing fits: the shallowest
        {20, 24, 9},                          // closest size is 16
        {24, 24, 8},                          // between 16 and 32: the larger
        {64, 8, 4},  {8, 4, 3},
    };
    for (const Case& c : cases) {
        std::string error;
        auto image = ReadIcon(TheExecutable().table, 128, c.size, c.bits, &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->imageId, c.id) << c.size << " px at " << c.bits << " bits";
    }
    std::string error;
    EXPECT_FALSE(ReadIcon(TheExecutable().table, 129, 32, 32, &error));
    EXPECT_NE(error.find("129"), std::string::npos) << error;
}

// A 2 x 2 icon DIB: header, palette, colour rows (given bottom-up), mask.
std::vector<std::uint8_t> SmallDib(std::uint16_t bits, std::vector<std::uint8_t> palette,
                                   std::vector<std::uint8_t> rows) {
    std::vector<std::uint8_t> dib =
        Units({40, 0, 2, 0, 4, 0, 1, bits, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    dib.insert(dib.end(), palette.begin(), palette.end());
    dib.insert(dib.end(), rows.begin(), rows.end());
    // Mask, bottom row first: the bottom-left pixel is transparent.
    for (std::uint8_t byte : {0x80, 0, 0, 0, 0, 0, 0, 0})
        dib.push_back(byte);
    return dib;
}

TEST(Icon, DecodesOneAndThirtyTwoBitImages) {
    const std::vector<std::uint8_t> twoColours = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> dib;
        std::vector<std::uint32_t> argb; // top row first
    };
    const Case cases[] = {
        {"1 bit",
         SmallDib(1, twoColours, {0x40, 0, 0, 0, 0x80, 0, 0, 0}),
         {0xFFFFFFFF, 0xFF000000, 0x00000000, 0xFFFFFFFF}},
        {"32 bits",
         SmallDib(32, {}, {1, 2, 3, 0x80, 4, 5, 6, 0xFF, 7, 8, 9, 0x10, 10, 11, 12, 0x20}),
         {0x10090807, 0x200C0B0A, 0x00030201, 0xFF060504}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto image = DecodeIconImage(c.dib, &error);
        ASSERT_TRUE(image) << c.what << ": " << error;
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->argb, c.argb) << c.what;
    }
}

TEST(Icon, DesktopPngsShowTheSamePicture) {
    for (const Expected& e : kEntries) {
        if (e.bits != 24)
            continue;
        auto image = DecodeIconImage(ResourceBytes(kTypeIcon, e.id), nullptr);
        ASSERT_TRUE(image);
        const std::string path =
            std::string(QUORVEL_ICON_DIR) + "/quorvel-" + std::to_string(e.size) + ".png";
        EXPECT_EQ(testsupport::ReadPng(path).argb, image->argb) << path;
    }
}

} // namespace
