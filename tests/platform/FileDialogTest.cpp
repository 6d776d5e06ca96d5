// The open-file dialog on a real X server: its filter string, and Escape
// cancelling it.
#include "ModalScript.h"
#include "XSession.h"
#include "platform/Framework.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Runs `dialog` with `keys` typed into it once it is up.
INT_PTR RunWithKeys(CFileDialog& dialog, const std::vector<std::vector<std::string>>& commands) {
    testplatform::RunSoon(
        [commands] {
            for (const auto& command : commands) {
                testsupport::Xdotool(command);
                EXPECT_TRUE(testplatform::PumpUntilHandled());
            }
        },
        800);
    // Ends a run the keys failed to end.
    testplatform::RunSoon([] { testsupport::Key("Escape"); }, 12000);
    return dialog.DoModal();
}

TEST(FileDialog, ParsesTheFilterString) {
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, L"yuv files(*.yuv)|*.yuv|all|*.a;*.b||", nullptr);
    ASSERT_EQ(dialog.Filters().size(), 2u);
    EXPECT_EQ(dialog.Filters()[0].description, L"yuv files(*.yuv)");
    EXPECT_EQ(dialog.Filters()[0].patterns, L"*.yuv");
    EXPECT_EQ(dialog.Filters()[1].patterns, L"*.a;*.b");
}

TEST(FileDialog, EscapeCancels) {
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, L"yuv files(*.yuv)|*.yuv||", nullptr);
    EXPECT_EQ(RunWithKeys(dialog, {{"key", "Escape"}}), IDCANCEL);
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
}

} // namespace
