/*
 * Checks how a wide path is converted into a fixed char buffer: a table gives inputs, results and
 * expected bytes, and one further test looks at the end of the longest path. Both tests fill the
 * buffer with 0x5A before the call, so a byte that was written can be told from one that was not.
 * The limit they probe is 259 bytes of UTF-8 plus a terminator, not a number of characters.
 */
#include "NarrowPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Case {
    const char* name;
    std::wstring path;
    NarrowPath result;
    std::string bytes; // the narrow form when it was written
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class NarrowPathTable : public ::testing::TestWithParam<Case> {};

TEST_P(NarrowPathTable, ConvertsToOnDiskBytesOrDeclines) {
    const Case& c = GetParam();
    char fileName[kNarrowPathSize];
    std::memset(fileName, 0x5A, sizeof fileName);
    ASSERT_EQ(ToNarrowPath(c.path.c_str(), fileName), c.result);
    if (c.result != NarrowPath::Written) {
        EXPECT_EQ(std::string(fileName, sizeof fileName), std::string(sizeof fileName, '\x5A'))
            << "a declined path leaves the buffer alone";
        return;
    }
    EXPECT_EQ(std::string(fileName), c.bytes);
}

const std::wstring k259Ascii = L"/" + std::wstring(258, L'a');
// Three bytes each in UTF-8: 86 of them and the slash make 259 bytes.
const std::wstring k259Utf8 = L"/" + std::wstring(86, L'\u89c6');

// The last path is only 88 wide characters long but 260 bytes in UTF-8 (1 + 86 * 3 + 1), so a
// limit counted in characters would let it through.
INSTANTIATE_TEST_SUITE_P(
    Quorvel, NarrowPathTable,
    ::testing::Values(
        Case{"AsciiByteForByte", L"/tmp/a b/100%'x\".yuv", NarrowPath::Written,
             "/tmp/a b/100%'x\".yuv"},
        Case{"ChineseAsUtf8", L"/tmp/\u89c6\u9891/\u6d4b\u8bd5.yuv", NarrowPath::Written,
             "/tmp/\xe8\xa7\x86\xe9\xa2\x91/\xe6\xb5\x8b\xe8\xaf\x95.yuv"},
        Case{"Ascii259Fits", k259Ascii, NarrowPath::Written,
             std::string(k259Ascii.begin(), k259Ascii.end())},
        Case{"Ascii260Declined", k259Ascii + L"b", NarrowPath::TooLong, ""},
        Case{"Utf8CutMidCharacterDeclined", k259Utf8 + L"a", NarrowPath::TooLong, ""}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(NarrowPath, Utf8PathOf259BytesEndsWithItsTerminator) {
    char fileName[kNarrowPathSize];
    std::memset(fileName, 0x5A, sizeof fileName);
    ASSERT_EQ(ToNarrowPath(k259Utf8.c_str(), fileName), NarrowPath::Written);
    EXPECT_EQ(std::string(fileName).size(), 259u);
    // This byte held 0x5A before the call, so a zero here was written by the conversion.
    EXPECT_EQ(fileName[259], '\0');
}

} // namespace
