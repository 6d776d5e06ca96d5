// The About box on a real X server: its content, and every way of closing
// it, each twice in a row.
#include "AboutDlg.h"
#include "ModalScript.h"
#include "XSession.h"
#include "platform/Framework.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

std::wstring TextOf(CWnd* window) {
    CString text;
    window->GetWindowText(text);
    return text.GetString();
}

// Runs the About box; `act` closes it once it is up. Returns the end code
// and fills `texts` with the caption and the controls' texts.
INT_PTR RunAboutBox(const std::function<void(CAboutDlg&)>& act, std::vector<std::wstring>& texts) {
    CAboutDlg dialog;
    testplatform::RunSoon(
        [&] {
            texts.push_back(TextOf(&dialog));
            for (CWnd* c = dialog.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
                texts.push_back(TextOf(c));
            testsupport::Xdotool({"windowfocus", std::to_string(platform::backend::XidFromHandle(
                                                     dialog.GetSafeHwnd()))});
            if (const char* shot = std::getenv("QUORVEL_ABOUT_SCREENSHOT"))
                testsupport::SaveScreenshot(shot,
                                            platform::backend::XidFromHandle(dialog.GetSafeHwnd()));
            act(dialog);
        },
        400);
    // Gone with its run, so that it can't reach a later one.
    unsigned watchdog = 0;
    watchdog = testplatform::RunSoon(
        [&] {
            watchdog = 0;
            dialog.EndDialog(-99);
        },
        15000);
    const INT_PTR result = dialog.DoModal();
    if (watchdog)
        g_source_remove(watchdog);
    return result;
}

TEST(AboutBox, ShowsItsContentAndClosesEachWayTwice) {
    struct Case {
        const char* name;
        std::function<void(CAboutDlg&)> act;
        INT_PTR result;
    } cases[] = {
        {"OK button",
         [](CAboutDlg& d) {
             auto p = testplatform::CenterOf(testplatform::NativeOf(d.GetDlgItem(IDOK))->widget);
             testsupport::ClickAt(p.x, p.y);
         },
         IDOK},
        {"Enter", [](CAboutDlg&) { testsupport::Key("Return"); }, IDOK},
        {"Escape", [](CAboutDlg&) { testsupport::Key("Escape"); }, IDCANCEL},
        {"close box",
         [](CAboutDlg& d) {
             auto p = testplatform::CenterOf(testplatform::NativeOf(&d)->closeBox);
             testsupport::ClickAt(p.x, p.y);
         },
         IDCANCEL},
    };
    const std::vector<std::wstring> expected{L"关于 Quorvel", L"", L"Quorvel 1.0 版",
                                             L"©1997-2012 Lantinga 见NOTICES", L"确定"};
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(round + 1));
            std::vector<std::wstring> texts;
            EXPECT_EQ(RunAboutBox(c.act, texts), c.result);
            EXPECT_EQ(texts, expected);
        }
    }
}

// A static text wraps at its control's width, and what falls outside the
// control's window is cut off: each text must lie on one line inside it.
TEST(AboutBox, EachTextFitsOnOneLineOfItsControl) {
    CAboutDlg dialog;
    int texts = 0;
    testplatform::RunSoon(
        [&] {
            for (CWnd* c = dialog.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
                platform::backend::NativeWindow* native = testplatform::NativeOf(c);
                if (!GTK_IS_LABEL(native->inner))
                    continue;
                ++texts;
                GtkLabel* label = GTK_LABEL(native->inner);
                SCOPED_TRACE(gtk_label_get_text(label));
                PangoLayout* layout = gtk_label_get_layout(label);
                PangoRectangle ink;
                PangoRectangle logical;
                pango_layout_get_pixel_extents(layout, &ink, &logical);
                int x = 0;
                int y = 0;
                gtk_label_get_layout_offsets(label, &x, &y);
                // The offsets are in the label's window, the control's box.
                EXPECT_EQ(pango_layout_get_line_count(layout), 1);
                EXPECT_GE(x + std::min(ink.x, logical.x), 0);
                EXPECT_GE(y + std::min(ink.y, logical.y), 0);
                EXPECT_LE(x + std::max(ink.x + ink.width, logical.x + logical.width),
                          gtk_widget_get_allocated_width(native->widget));
                EXPECT_LE(y + std::max(ink.y + ink.height, logical.y + logical.height),
                          gtk_widget_get_allocated_height(native->widget));
            }
            dialog.EndDialog(IDOK);
        },
        400);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(texts, 2);
}

TEST(AboutBox, ShowsTheApplicationIcon) {
    CAboutDlg dialog;
    std::uint32_t opaque = 0;
    testplatform::RunSoon(
        [&] {
            CWnd* icon = dialog.GetWindow(GW_CHILD);
            RECT r;
            icon->GetWindowRect(&r);
            // The icon's blocks cover its middle; the corner is the dialog's
            // background showing through the transparent part. On the
            // screen once the toolkit has painted it, which it does while
            // this waits.
            const auto count = [&] {
                opaque = 0;
                const std::uint32_t corner = testsupport::PixelAt(r.left, r.top);
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                        if (testsupport::PixelAt(x, y) != corner)
                            ++opaque;
                return opaque > 100;
            };
            EXPECT_TRUE(testsupport::WaitUntil(count, testsupport::kStepBound, [] {
                g_main_context_iteration(nullptr, FALSE);
            })) << "the icon on the screen";
            dialog.EndDialog(IDOK);
        },
        400);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_GT(opaque, 100u);
}

} // namespace
