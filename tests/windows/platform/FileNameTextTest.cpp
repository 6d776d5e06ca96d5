// File names for the C run-time on Windows: the exact ANSI form of a path,
// or nothing, never a look-alike.
#include "platform/FileNames.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(FileNameText, GivesTheAnsiBytesOfAPathOrNothing) {
    EXPECT_EQ(platform::FileNameFromWide(L"Z:\\tmp\\clip.yuv"), "Z:\\tmp\\clip.yuv");
    EXPECT_EQ(platform::FileNameFromWide(L""), "");
    // A broken UTF-16 path names no file.
    EXPECT_EQ(platform::FileNameFromWide(L"Z:\\a\xD800.yuv"), "");
    if (GetACP() != CP_UTF8) {
        // No ANSI code page has it; '?' would name another file, or none.
        EXPECT_EQ(platform::FileNameFromWide(L"Z:\\\U0001F600.yuv"), "");
    }
}

} // namespace
