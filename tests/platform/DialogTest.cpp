// Dialogs from the executable's templates on a real X server, driven with
// real input.
#include "Backend.h"
#include "ModalScript.h"
#include "ModuleResources.h"
#include "SystemMenu.h"
#include "XSession.h"
#include "platform/Framework.h"
#include "resource.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testplatform::CenterOf;
using testplatform::RunSoon;
using testplatform::ScriptedDialog;
using namespace std::chrono_literals;

std::string XidOf(CWnd* window) {
    return std::to_string(platform::backend::XidFromHandle(window->GetSafeHwnd()));
}

// Once the modal run has shown the dialog: every control is on the screen;
// then the dialog takes the keyboard focus for the keys that follow.
void ExpectShownAndFocus(CWnd& dialog) {
    for (CWnd* shown = dialog.GetWindow(GW_CHILD); shown; shown = shown->GetWindow(GW_HWNDNEXT)) {
        auto geometry =
            testsupport::GeometryOf(platform::backend::XidFromHandle(shown->GetSafeHwnd()));
        ASSERT_TRUE(geometry);
        EXPECT_TRUE(geometry->viewable);
    }
    testsupport::Xdotool({"windowfocus", XidOf(&dialog)});
}

int FocusedId() {
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

TEST(DialogFromTemplate, ControlsTextsPositionsAndTabOrder) {
    struct Case {
        UINT id;
        std::vector<int> tabOrder; // focus at start, then after each Tab
    } cases[] = {{IDD_MAIN, {IDOK, IDCANCEL, IDOK}}, {IDD_ABOUT, {IDOK, IDOK}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto dialogTemplate = platform::res::LoadDialogTemplate(
            platform::core::ModuleResources(), static_cast<std::uint16_t>(c.id), nullptr);
        ASSERT_TRUE(dialogTemplate);
        ScriptedDialog dialog(c.id);
        std::vector<int> focusSeen;
        dialog.onInit = [&](ScriptedDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption.GetString(), dialogTemplate->caption);
            CWnd* control = d.GetWindow(GW_CHILD);
            for (const platform::res::DialogItem& item : dialogTemplate->items) {
                ASSERT_NE(control, nullptr);
                EXPECT_EQ(control->GetDlgCtrlID(), item.id);
                CString text;
                control->GetWindowText(text);
                EXPECT_EQ(text.GetString(),
                          item.title.isOrdinal ? std::wstring() : item.title.name);
                CRect expected(item.x, item.y, item.x + item.cx, item.y + item.cy);
                d.MapDialogRect(&expected);
                if ((item.style & 0x1F) == SS_ICON && item.windowClass.ordinal == 0x82)
                    expected =
                        CRect(expected.left, expected.top, expected.left + 32, expected.top + 32);
                const RECT actual = testplatform::ClientRectOf(&d, control);
                EXPECT_EQ(actual.left, expected.left);
                EXPECT_EQ(actual.top, expected.top);
                EXPECT_EQ(actual.right, expected.right);
                EXPECT_EQ(actual.bottom, expected.bottom);
                auto geometry = testsupport::GeometryOf(
                    platform::backend::XidFromHandle(control->GetSafeHwnd()));
                ASSERT_TRUE(geometry);
                // Nothing shows before the program has initialised it.
                EXPECT_FALSE(geometry->viewable);
                control = control->GetWindow(GW_HWNDNEXT);
            }
            EXPECT_EQ(control, nullptr);
            RunSoon([&] {
                ExpectShownAndFocus(d);
                for (std::size_t i = 0; i < c.tabOrder.size(); ++i) {
                    if (i > 0)
                        testsupport::Key("Tab");
                    EXPECT_TRUE(testplatform::PumpUntilHandled());
                    focusSeen.push_back(FocusedId());
                }
                d.EndDialog(IDOK);
            });
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(focusSeen, c.tabOrder);
    }
}

TEST(DialogFromTemplate, KeysAndCloseBoxEndTheModalRun) {
    struct Case {
        const char* name;
        std::function<void(ScriptedDialog&)> act;
        INT_PTR result;
        const char* log;
    } cases[] = {
        {"Enter", [](ScriptedDialog&) { testsupport::Key("Return"); }, IDOK, "cmd(1);"},
        {"Escape", [](ScriptedDialog&) { testsupport::Key("Escape"); }, IDCANCEL, "cmd(2);"},
        {"Alt+F4", [](ScriptedDialog&) { testsupport::Key("alt+F4"); }, IDCANCEL,
         "sys(61536);cmd(2);"},
        {"close box",
         [](ScriptedDialog& d) {
             auto p = CenterOf(testplatform::NativeOf(&d)->closeBox);
             testsupport::ClickAt(p.x, p.y);
         },
         IDCANCEL, "sys(61536);cmd(2);"},
        {"Tab, Enter",
         [](ScriptedDialog&) {
             testsupport::Key("Tab");
             testsupport::Key("Return");
         },
         IDCANCEL, "cmd(2);"},
        {"click Cancel",
         [](ScriptedDialog& d) {
             auto p = CenterOf(testplatform::NativeOf(d.GetDlgItem(IDCANCEL))->widget);
             testsupport::ClickAt(p.x, p.y);
         },
         IDCANCEL, "cmd(2);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialog dialog(IDD_MAIN);
        dialog.onInit = [&](ScriptedDialog& d) {
            RunSoon([&] {
                ExpectShownAndFocus(d);
                c.act(d);
            });
        };
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.log, c.log);
    }
}

std::vector<std::string> MenuLabels(GtkWidget* menu) {
    std::vector<std::string> labels;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* l = children; l; l = l->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(l->data));
        labels.emplace_back(child && GTK_IS_LABEL(child) ? gtk_label_get_label(GTK_LABEL(child))
                                                         : "-");
    }
    g_list_free(children);
    return labels;
}

GtkWidget* LastMenuItem(GtkWidget* menu) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    GtkWidget* last = GTK_WIDGET(g_list_last(children)->data);
    g_list_free(children);
    return last;
}

TEST(SystemMenu, DefaultAndAppendedItemsChosenByMouseAndMnemonic) {
    struct Case {
        const char* name;
        std::function<void(ScriptedDialog&, std::vector<std::string>&)> act;
        INT_PTR result;
        const char* log;
    } cases[] = {
        {"icon, mouse",
         [](ScriptedDialog& d, std::vector<std::string>& labels) {
             auto icon = CenterOf(testplatform::NativeOf(&d)->titleIcon);
             testsupport::ClickAt(icon.x, icon.y);
             GtkWidget* menu = nullptr;
             testsupport::WaitUntil(
                 [&] {
                     menu = platform::backend::ActiveSystemMenu();
                     return menu && gtk_widget_get_mapped(menu);
                 },
                 3s, [] { g_main_context_iteration(nullptr, FALSE); });
             ASSERT_NE(menu, nullptr);
             labels = MenuLabels(menu);
             auto item = CenterOf(LastMenuItem(menu));
             testsupport::ClickAt(item.x, item.y);
         },
         0x10, "sys(16);"},
        {"Alt+Space, mnemonic",
         [](ScriptedDialog&, std::vector<std::string>&) {
             testsupport::Key("alt+space");
             testsupport::WaitUntil([] { return platform::backend::ActiveSystemMenu(); }, 3s,
                                    [] { g_main_context_iteration(nullptr, FALSE); });
             testsupport::Key("a");
         },
         0x10, "sys(61696);sys(16);"},
        {"right click on title, Close by mnemonic",
         [](ScriptedDialog& d, std::vector<std::string>&) {
             auto bar = CenterOf(testplatform::NativeOf(&d)->titleBar);
             testsupport::ClickAt(bar.x, bar.y, 3);
             testsupport::WaitUntil([] { return platform::backend::ActiveSystemMenu(); }, 3s,
                                    [] { g_main_context_iteration(nullptr, FALSE); });
             testsupport::Key("c");
         },
         IDCANCEL, "sys(61536);cmd(2);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialog dialog(IDD_MAIN);
        std::vector<std::string> labels;
        dialog.onInit = [&](ScriptedDialog& d) {
            CMenu* menu = d.GetSystemMenu(FALSE);
            ASSERT_NE(menu, nullptr);
            CString about;
            about.LoadString(IDS_ABOUT_MENU);
            ASSERT_FALSE(about.IsEmpty());
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, 0x10, about);
            const std::vector<UINT> ids{SC_MOVE, 0, SC_CLOSE, 0, 0x10};
            ASSERT_EQ(menu->GetMenuItemCount(), 5);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(menu->GetMenuItemID(i), ids[static_cast<std::size_t>(i)]);
            RunSoon([&] {
                ExpectShownAndFocus(d);
                c.act(d, labels);
            });
        };
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.log, c.log);
        if (!labels.empty()) {
            const std::vector<std::string> expected{"移动(_M)", "-", "关闭(_C)", "-",
                                                    "关于 Quorvel(_A)..."};
            EXPECT_EQ(labels, expected);
        }
    }
}

} // namespace

namespace {

// A dialog ended while it initialises is never mapped. (Re-entry, end codes
// and the main window are the core's: platform_contract_tests.)
TEST(ModalRun, EndedFromInitNeverMaps) {
    ScriptedDialog ended(IDD_ABOUT);
    ended.onInit = [](ScriptedDialog& d) { d.EndDialog(3); };
    testsupport::WindowWatch watch;
    EXPECT_EQ(ended.DoModal(), 3);
    EXPECT_EQ(watch.WaitForMap(testsupport::kAboutBoxTitle, 500ms).window, 0u)
        << "the dialog never shows";
}

// A dialog that ends under its open system menu is gone, records and all,
// before the menu closes: closing it then touches nothing of the dialog.
TEST(ModalRun, AMenuLeftOpenByItsEndedDialogClosesHarmlessly) {
    ScriptedDialog dialog(IDD_MAIN);
    GtkWidget* menu = nullptr;
    dialog.onInit = [&](ScriptedDialog& d) {
        RunSoon([&] {
            ExpectShownAndFocus(d);
            testsupport::Key("alt+space");
            testsupport::WaitUntil(
                [&] {
                    menu = platform::backend::ActiveSystemMenu();
                    return menu && gtk_widget_get_mapped(menu);
                },
                3s, [] { g_main_context_iteration(nullptr, FALSE); });
            if (menu)
                g_object_ref(menu);
            d.EndDialog(9);
        });
    };
    EXPECT_EQ(dialog.DoModal(), 9);
    ASSERT_NE(menu, nullptr);
    gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_object_unref(menu);
    EXPECT_EQ(platform::backend::ActiveSystemMenu(), nullptr);
}

} // namespace

namespace {

// Why the layer failed reaches the sink the program installed, and without
// one standard error, after the program's name.
TEST(Diagnostics, ReasonsReachTheSinkOrStandardError) {
    CWinApp app;
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string reason;
    };
    const Case cases[] = {
        {"a dialog without a template", [] { EXPECT_EQ(CDialog(4242).DoModal(), -1); },
         "cannot load dialog 4242: dialog template 4242 not found"},
        {"an icon without a group", [&app] { EXPECT_EQ(app.LoadIcon(4243), nullptr); },
         "cannot load icon 4243: icon group 4243 not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> received;
        platform::SetDiagnosticSink([&](const std::string& m) { received.push_back(m); });
        c.fail();
        platform::SetDiagnosticSink(nullptr);
        EXPECT_EQ(received, std::vector<std::string>{c.reason});

        testing::internal::CaptureStderr();
        c.fail();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "platform_dialog_tests: " + c.reason + "\n");
    }
}

} // namespace
