#include "DialogUnits.h"
#include "Backend.h"
#include "Text.h"

#include <gtest/gtest.h>

namespace {

using platform::core::DialogBaseUnits;
using platform::core::DialogUnitsToPixels;
using platform::core::MulDiv;

TEST(DialogUnits, ConvertsWithRounding) {
    struct Case {
        RECT dlu;
        DialogBaseUnits units;
        RECT pixels;
    } cases[] = {
        {{0, 0, 342, 264}, {6, 12}, {0, 0, 513, 396}},
        {{285, 7, 335, 23}, {6, 12}, {428, 11, 503, 35}},
        {{19, 16, 142, 89}, {7, 13}, {33, 26, 249, 145}},
        {{11, 17, 31, 37}, {6, 12}, {17, 26, 47, 56}},
        {{1, 1, 3, 3}, {5, 11}, {1, 1, 4, 4}},
    };
    for (const Case& c : cases) {
        const RECT r = DialogUnitsToPixels(c.dlu, c.units);
        EXPECT_EQ(r.left, c.pixels.left);
        EXPECT_EQ(r.top, c.pixels.top);
        EXPECT_EQ(r.right, c.pixels.right);
        EXPECT_EQ(r.bottom, c.pixels.bottom);
    }
}

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
    EXPECT_EQ(MulDiv(5, 3, 2), 8);
    EXPECT_EQ(MulDiv(-5, 3, 2), -8);
    EXPECT_EQ(MulDiv(7, 1, 4), 2);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(Text, MnemonicsAndUtf8) {
    using platform::backend::FromUtf8;
    using platform::backend::MnemonicLabel;
    EXPECT_EQ(MnemonicLabel(L"关闭(&C)"), "关闭(_C)");
    EXPECT_EQ(MnemonicLabel(L"A && B_c"), "A & B__c");
    EXPECT_EQ(FromUtf8("/tmp/视频.yuv"), L"/tmp/视频.yuv");
    EXPECT_EQ(FromUtf8("a\xff"
                       "b"),
              L"a\uFFFDb");
}

// Names the file dialog hands over are bytes on disk; they come back to the
// same bytes, also when they are not UTF-8 (names from old archives, or a
// G_FILENAME_ENCODING other than UTF-8), and never as U+FFFD.
TEST(Text, FileNamesRoundTripTheirBytes) {
    using platform::backend::FileNameFromWide;
    using platform::backend::WideFromFileName;
    for (const std::string bytes : {"/tmp/clip.yuv", "/tmp/视频/片段.yuv",
                                    "/tmp/caf\xe9.yuv",          // Latin-1
                                    "/tmp/\xca\xd3\xc6\xb5.yuv", // GB18030
                                    "/tmp/\xe8\xa7.yuv",         // cut UTF-8
                                    "/tmp/\xed\xb3\x80.yuv"}) {  // encoded surrogate
        const std::wstring wide = WideFromFileName(bytes);
        EXPECT_EQ(wide.find(L'\uFFFD'), std::wstring::npos);
        EXPECT_EQ(FileNameFromWide(wide.c_str()), bytes);
    }
    EXPECT_EQ(WideFromFileName("/tmp/视频.yuv"), L"/tmp/视频.yuv");
}

} // namespace
