// The static control's handle is a native X window of the screen's default
// visual that SDL 1.2 draws into from its own connection; what SDL draws is
// what the screen shows. Run with and without a compositing manager.
#include "ModalScript.h"
#include "XSession.h"
#include "platform/Framework.h"
#include "resource.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(HostWindow, SdlDrawsIntoTheStaticControlsHandle) {
    testplatform::ScriptedDialog dialog(IDD_MAIN);
    std::uint32_t inside = 0;
    std::uint32_t button = 0;
    dialog.onInit = [&](testplatform::ScriptedDialog& d) {
        CWnd* host = d.GetDlgItem(-1);
        ASSERT_NE(host, nullptr);
        const unsigned long xid = platform::backend::XidFromHandle(host->GetSafeHwnd());
        auto geometry = testsupport::GeometryOf(xid);
        ASSERT_TRUE(geometry);
        EXPECT_EQ(geometry->depth, testsupport::RootDepth());
        EXPECT_EQ(geometry->visual, testsupport::RootVisual());

        // As the viewer does: the mode is set before the window shows, the
        // picture drawn once it is on the screen.
        char variable[64];
        std::snprintf(variable, sizeof variable, "SDL_WINDOWID=0x%lx", xid);
        SDL_putenv(variable);
        SDL_Surface* screen = SDL_SetVideoMode(352, 288, 0, SDL_SWSURFACE);
        ASSERT_NE(screen, nullptr) << SDL_GetError();

        testplatform::RunSoon(
            [&, xid, screen] {
                auto shown = testsupport::GeometryOf(xid);
                ASSERT_TRUE(shown);
                EXPECT_TRUE(shown->viewable);
                const testsupport::WindowGeometry where = *shown;
                SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x20, 0xC0, 0x40));
                SDL_UpdateRect(screen, 0, 0, 0, 0);
                // A repaint of the dialog must leave the host alone.
                d.UpdateWindow();
                EXPECT_TRUE(testplatform::PumpUntilHandled());
                // A compositing manager puts it on the screen a little later.
                EXPECT_TRUE(testsupport::ScreenShowsWindow(xid, testsupport::kStepBound));
                inside =
                    testsupport::PixelAt(where.x + where.width / 2, where.y + where.height / 2);
                RECT ok;
                d.GetDlgItem(IDOK)->GetWindowRect(&ok);
                button = testsupport::PixelAt(ok.left + 2, ok.top + 2);
                d.EndDialog(IDOK);
            },
            400);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(inside, 0x20C040u);
    EXPECT_NE(button, 0x20C040u);
    SDL_Quit();
}

} // namespace
