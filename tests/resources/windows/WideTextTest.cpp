// Text of the resources where wchar_t is 16-bit: UTF-16 as it is, a
// character beyond U+FFFF kept as its surrogate pair.
#include "../ResFileBuilder.h"
#include "resources/Resources.h"

#include <gtest/gtest.h>

using namespace platform::res;

namespace {

TEST(WideText, KeepsSurrogatePairsWhereWcharIsUtf16) {
    static_assert(sizeof(wchar_t) == 2);
    const std::vector<std::uint8_t> storage =
        BuildResFile({{kTypeString, 1, 0x0804, Units({3, 0xD83D, 0xDE00, 'A'})}});
    const ResourceTable table = ResourceTable::Parse(storage, nullptr).value();
    EXPECT_EQ(ReadString(table, 0), std::wstring(L"\xD83D\xDE00"
                                                 L"A"));
}

} // namespace
