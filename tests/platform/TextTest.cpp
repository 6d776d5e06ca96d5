// The GTK backend's text: mnemonics, UTF-8, and file names that round-trip
// their bytes.
#include "Text.h"
#include "Backend.h"

#include <gtest/gtest.h>

namespace {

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
