// The constants the resource script reads are plain C++ too, and name the
// values the templates must carry.
#include "platform/ResourceDefs.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace {

static_assert((WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT) ==
              0x90C800C0);
static_assert((WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS) ==
              0x80C800C8);
static_assert(WS_EX_APPWINDOW == 0x00040000);
static_assert((WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON) == 0x50010001);
static_assert((WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON) == 0x50010000);
static_assert((WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER) == 0x50020001);
static_assert((WS_CHILD | WS_VISIBLE | SS_ICON) == 0x50000003);
static_assert((WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX) == 0x50020080);
static_assert((WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON) == 0x50030001);
static_assert(((SUBLANG_CHINESE_SIMPLIFIED << 10) | LANG_CHINESE) == 0x0804);
static_assert(((SUBLANG_ENGLISH_US << 10) | LANG_ENGLISH) == 0x0409);
static_assert(IDD_ABOUT == 100 && IDS_ABOUT_MENU == 101 && IDD_MAIN == 102 && IDI_APP == 128);

TEST(ResourceDefs, IdOfUnnamedControlsIsAllBitsSet) {
    EXPECT_EQ(static_cast<std::uint32_t>(IDC_STATIC), 0xFFFFFFFFu);
}

} // namespace
