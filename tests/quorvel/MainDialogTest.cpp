// The main dialog in the test's own process, for what a user can't send by
// hand: system commands by number, the drag-icon query, painting while
// minimised.
#include "ModalScript.h"
#include "ViewerSession.h"
#include "XSession.h"
#include "platform/Framework.h"
#include "quorveldlg.h"

#include <gtest/gtest.h>

#include <glib.h>

namespace {

using namespace std::chrono_literals;

// The application object the dialog loads its icon from.
CWinApp g_testApp;

constexpr const char* kAboutCaption = "关于 Quorvel";

class MainDialog : public CQuorvelDlg {
  public:
    using CQuorvelDlg::hIcon;
};

// Runs the main dialog and, once it is up, `step` inside its modal loop;
// the dialog then ends with 77 unless the step ended it.
INT_PTR RunMainDialog(MainDialog& dialog, const std::function<void()>& step) {
    testplatform::RunSoon(
        [&] {
            step();
            if (!platform::core::WindowRecord::Of(&dialog)->ended)
                dialog.EndDialog(77);
        },
        400);
    return dialog.DoModal();
}

// Spins the main loop until `done`, for steps that wait on another step.
void SpinUntil(const bool& done) {
    while (!done)
        g_main_context_iteration(nullptr, TRUE);
}

struct SystemCommand {
    const char* name;
    UINT command;
    bool opensAbout;
    INT_PTR result;
};

void PrintTo(const SystemCommand& c, std::ostream* os) {
    *os << c.name;
}

class MainDialogSystemCommands : public ::testing::TestWithParam<SystemCommand> {};

TEST_P(MainDialogSystemCommands, AboutForItsSixteenIdsDefaultProcessingForTheRest) {
    const SystemCommand& c = GetParam();
    MainDialog dialog;
    bool aboutShown = false;
    bool looked = false;
    const INT_PTR result = RunMainDialog(dialog, [&] {
        // Runs inside the About box's own modal loop when the command opens
        // it, and closes it again.
        testplatform::RunSoon(
            [&] {
                const unsigned long about = testsupport::FindWindowByName(kAboutCaption, 0ms);
                aboutShown = about != 0;
                if (aboutShown) {
                    testsupport::Xdotool({"windowfocus", std::to_string(about)});
                    testsupport::Key("Escape");
                }
                looked = true;
            },
            600);
        dialog.SendMessage(WM_SYSCOMMAND, c.command, 0);
        SpinUntil(looked);
    });
    EXPECT_EQ(aboutShown, c.opensAbout);
    EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, MainDialogSystemCommands,
    ::testing::Values(SystemCommand{"About", 0x10, true, 77},
                      SystemCommand{"AboutLowBitsIgnored", 0x1F, true, 77},
                      SystemCommand{"NextIdIsNotAbout", 0x20, false, 77},
                      SystemCommand{"CloseEndsLikeCancel", SC_CLOSE, false, IDCANCEL}),
    [](const ::testing::TestParamInfo<SystemCommand>& param) { return param.param.name; });

TEST(MainDialogMessages, DragIconIsTheApplicationIcon) {
    MainDialog dialog;
    LRESULT dragIcon = 0;
    RunMainDialog(dialog, [&] { dragIcon = dialog.SendMessage(WM_QUERYDRAGICON); });
    ASSERT_NE(dialog.hIcon, nullptr);
    EXPECT_EQ(dragIcon, reinterpret_cast<LRESULT>(dialog.hIcon));
}

// Red, green and blue: the icon's three blocks.
int IconColoursIn(const std::vector<std::uint32_t>& pixels) {
    bool red = false, green = false, blue = false;
    for (std::uint32_t p : pixels) {
        const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        red |= r > 160 && g < 90 && b < 90;
        green |= g > 160 && r < 90 && b < 90;
        blue |= b > 160 && r < 90 && g < 90;
    }
    return red + green + blue;
}

TEST(MainDialogMessages, MinimisedItDrawsItsIconInTheMiddleOfItsClientArea) {
    MainDialog dialog;
    std::vector<std::uint32_t> middle, corner;
    RunMainDialog(dialog, [&] {
        CRect client;
        dialog.GetClientRect(&client);
        POINT origin{};
        dialog.ClientToScreen(&origin);
        const int size = GetSystemMetrics(SM_CXICON);
        const int x = origin.x + (client.Width() - size + 1) / 2;
        const int y = origin.y + (client.Height() - size + 1) / 2;
        EXPECT_EQ(IconColoursIn(testsupport::PixelsOf(x, y, size, size)), 0);

        testplatform::NativeOf(&dialog)->iconic = true;
        dialog.SendMessage(WM_PAINT);
        platform::backend::Flush();
        // On the screen once the server has drawn it, the toolkit's loop
        // running meanwhile.
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] {
                middle = testsupport::PixelsOf(x, y, size, size);
                return IconColoursIn(middle) == 3;
            },
            testsupport::kStepBound, [] { g_main_context_iteration(nullptr, FALSE); }))
            << "the icon in the middle";
        corner = testsupport::PixelsOf(origin.x + client.Width() - size, y, size, size);
        testplatform::NativeOf(&dialog)->iconic = false;
    });
    EXPECT_EQ(IconColoursIn(middle), 3);
    EXPECT_EQ(IconColoursIn(corner), 0);
}

} // namespace
