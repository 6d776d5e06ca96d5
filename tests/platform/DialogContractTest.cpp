// The core's dialogs on the backend with no windowing system: what every
// backend must do the same, driven by a script of posted input.
#include "LoggingDialog.h"
#include "ModuleResources.h"
#include "NullBackend.h"
#include "WindowRecord.h"
#include "platform/Framework.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace {

namespace null = platform::backend;
using platform::core::DialogKey;
using testplatform::LoggingDialog;

// A logging dialog that runs `onInit` from OnInitDialog, after the base.
class ContractDialog : public LoggingDialog {
  public:
    explicit ContractDialog(UINT id, CWnd* parent = nullptr) : LoggingDialog(id, parent) {}
    std::function<void(ContractDialog&)> onInit;

    BOOL OnInitDialog() override {
        LoggingDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        return TRUE;
    }
};

class Contract : public ::testing::Test {
  protected:
    void TearDown() override { null::ClearScript(); }
};

int FocusedId() {
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

TEST_F(Contract, ControlsTextsPlacesAndFirstFocusFromTheTemplate) {
    for (UINT id : {IDD_MAIN, IDD_ABOUT}) {
        SCOPED_TRACE(id);
        auto dialogTemplate = platform::res::LoadDialogTemplate(
            platform::core::ModuleResources(), static_cast<std::uint16_t>(id), nullptr);
        ASSERT_TRUE(dialogTemplate);
        ContractDialog dialog(id);
        int focusAfterInit = 0;
        dialog.onInit = [&](ContractDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption.GetString(), dialogTemplate->caption);
            POINT origin{};
            d.ClientToScreen(&origin);
            CWnd* control = d.GetWindow(GW_CHILD);
            for (const platform::res::DialogItem& item : dialogTemplate->items) {
                ASSERT_NE(control, nullptr);
                EXPECT_EQ(control->GetDlgCtrlID(), item.id);
                EXPECT_NE(control->GetSafeHwnd(), nullptr);
                EXPECT_EQ(CWnd::FromHandle(control->GetSafeHwnd()), control);
                CString text;
                control->GetWindowText(text);
                EXPECT_EQ(text.GetString(),
                          item.title.isOrdinal ? std::wstring() : item.title.name);
                CRect expected(item.x, item.y, item.x + item.cx, item.y + item.cy);
                d.MapDialogRect(&expected);
                if ((item.style & 0x1F) == SS_ICON)
                    expected =
                        CRect(expected.left, expected.top, expected.left + null::kStandardIconSize,
                              expected.top + null::kStandardIconSize);
                RECT actual;
                control->GetWindowRect(&actual);
                EXPECT_EQ(actual.left - origin.x, expected.left);
                EXPECT_EQ(actual.top - origin.y, expected.top);
                EXPECT_EQ(actual.right - origin.x, expected.right);
                EXPECT_EQ(actual.bottom - origin.y, expected.bottom);
                control = control->GetWindow(GW_HWNDNEXT);
            }
            EXPECT_EQ(control, nullptr);
        };
        null::PostStep([&] {
            focusAfterInit = FocusedId();
            dialog.EndDialog(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The first visible, enabled push button with a tab stop.
        EXPECT_EQ(focusAfterInit, IDOK);
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    }
}

TEST_F(Contract, DialogUnitsComeFromTheDialogFont) {
    ContractDialog dialog(IDD_MAIN);
    RECT client{};
    dialog.onInit = [&](ContractDialog& d) {
        d.GetClientRect(&client);
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // 342 x 264 units at base units 6 x 12.
    EXPECT_EQ(client.right, 513);
    EXPECT_EQ(client.bottom, 396);
}

// A name the program gives a control reaches the backend; a window that is
// not the layer's, or is not there, is left alone.
TEST_F(Contract, AControlKeepsTheNameTheProgramGaveIt) {
    ContractDialog dialog(IDD_MAIN);
    HWND host = nullptr;
    dialog.onInit = [&](ContractDialog& d) {
        CWnd* control = d.GetDlgItem(-1);
        ASSERT_NE(control, nullptr);
        host = control->GetSafeHwnd();
        platform::SetAccessibleName(control, L"视频");
        platform::SetAccessibleName(nullptr, L"视频");
        CWnd detached;
        platform::SetAccessibleName(&detached, L"视频");
    };
    std::wstring named;
    std::wstring other;
    null::PostStep([&] {
        named = null::AccessibleNameOf(host);
        other = null::AccessibleNameOf(dialog.GetDlgItem(IDOK)->GetSafeHwnd());
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(named, L"视频");
    EXPECT_EQ(other, L"");
}

TEST_F(Contract, KeysClicksAndTheSystemMenuEndTheModalRun) {
    struct Case {
        const char* name;
        std::function<void(ContractDialog&)> post;
        INT_PTR result;
        const char* log;
    } cases[] = {
        {"Enter", [](ContractDialog& d) { null::PostDialogKey(d.GetSafeHwnd(), DialogKey::Enter); },
         IDOK, "cmd(1);"},
        {"Escape",
         [](ContractDialog& d) { null::PostDialogKey(d.GetSafeHwnd(), DialogKey::Escape); },
         IDCANCEL, "cmd(2);"},
        {"Alt+F4",
         [](ContractDialog& d) { null::PostDialogKey(d.GetSafeHwnd(), DialogKey::AltF4); },
         IDCANCEL, "sys(61536);cmd(2);"},
        {"close box",
         [](ContractDialog& d) {
             null::PostMessageTo(d.GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
         },
         IDCANCEL, "sys(61536);cmd(2);"},
        {"Enter on the focused Cancel",
         [](ContractDialog& d) {
             null::PostStep([&d] {
                 null::FocusControl(*platform::core::WindowRecord::Of(d.GetDlgItem(IDCANCEL)));
             });
             null::PostDialogKey(d.GetSafeHwnd(), DialogKey::Enter);
         },
         IDCANCEL, "cmd(2);"},
        {"click Cancel",
         [](ContractDialog& d) { null::PostClick(d.GetDlgItem(IDCANCEL)->GetSafeHwnd()); },
         IDCANCEL, "cmd(2);"},
        {"click the video host, then OK",
         [](ContractDialog& d) {
             null::PostClick(d.GetDlgItem(-1)->GetSafeHwnd());
             null::PostClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
         },
         IDOK, "cmd(1);"},
        {"Alt+Space, the appended item",
         [](ContractDialog& d) {
             null::PostDialogKey(d.GetSafeHwnd(), DialogKey::SystemMenu);
             null::PostSystemMenuChoice(4);
         },
         0x10, "sys(61696);sys(16);"},
        {"Alt+Space, Close",
         [](ContractDialog& d) {
             null::PostDialogKey(d.GetSafeHwnd(), DialogKey::SystemMenu);
             null::PostSystemMenuChoice(2);
         },
         IDCANCEL, "sys(61696);sys(61536);cmd(2);"},
        {"a choice with no menu open",
         [](ContractDialog& d) {
             null::PostSystemMenuChoice(2);
             null::PostDialogKey(d.GetSafeHwnd(), DialogKey::Enter);
         },
         IDOK, "cmd(1);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContractDialog dialog(IDD_MAIN);
        dialog.onInit = [&](ContractDialog& d) {
            CMenu* menu = d.GetSystemMenu(FALSE);
            ASSERT_NE(menu, nullptr);
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, 0x10, L"About");
            c.post(d);
        };
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.log, c.log);
        EXPECT_EQ(null::OpenSystemMenu(), nullptr);
        null::ClearScript();
    }
}

// A modal run is not entered twice; a dialog ended while it initialises
// never shows; the application forgets its main window when it goes; a run
// whose script ends before the dialog does still returns.
TEST_F(Contract, RefusesReentryEndsFromInitAndForgetsTheMainWindow) {
    CWinApp app;
    {
        ContractDialog dialog(IDD_ABOUT);
        app.m_pMainWnd = &dialog;
        INT_PTR inner = 0;
        dialog.onInit = [&](ContractDialog& d) {
            inner = d.DoModal();
            null::PostStep([&d] { d.EndDialog(7); });
        };
        EXPECT_EQ(dialog.DoModal(), 7);
        EXPECT_EQ(inner, -1);
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr);

    ContractDialog ended(IDD_ABOUT);
    ended.onInit = [](ContractDialog& d) { d.EndDialog(3); };
    const unsigned shown = null::DialogsShown();
    EXPECT_EQ(ended.DoModal(), 3);
    EXPECT_EQ(null::DialogsShown(), shown) << "the dialog never shows";

    ContractDialog forgotten(IDD_ABOUT);
    EXPECT_EQ(forgotten.DoModal(), null::kScriptRanOut);
}

// A dialog run from a command of another: the inner run ends by its own
// end code and the outer goes on with the script.
TEST_F(Contract, NestedRunsShareTheScript) {
    CWinApp app;
    ContractDialog outer(IDD_MAIN);
    app.m_pMainWnd = &outer;
    INT_PTR innerResult = 0;
    HWND innerOwner = nullptr;
    outer.onInit = [&](ContractDialog& d) {
        null::PostStep([&] {
            ContractDialog inner(IDD_ABOUT, &d);
            inner.onInit = [&](ContractDialog& i) {
                RECT around;
                d.GetWindowRect(&around);
                null::PostStep([&i, &innerOwner, around] {
                    RECT placed;
                    i.GetWindowRect(&placed);
                    // Centred on its owner.
                    EXPECT_EQ(placed.left + placed.right, around.left + around.right);
                    innerOwner = i.GetSafeHwnd();
                });
                null::PostDialogKey(i.GetSafeHwnd(), DialogKey::Escape);
            };
            innerResult = inner.DoModal();
        });
        null::PostDialogKey(d.GetSafeHwnd(), DialogKey::Enter);
    };
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_NE(innerOwner, nullptr);
    EXPECT_EQ(outer.log, "cmd(1);");
}

class PaintingDialog : public ContractDialog {
  public:
    using ContractDialog::ContractDialog;
    int paints = 0;
    void OnPaint() {
        ++paints;
        CPaintDC dc(this);
        EXPECT_NE(dc.m_hDC, nullptr);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintingDialog, ContractDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(Contract, UpdateWindowPaintsAShownDialogOnly) {
    PaintingDialog dialog(IDD_MAIN);
    dialog.onInit = [&](ContractDialog& d) {
        d.UpdateWindow();
        EXPECT_EQ(dialog.paints, 0) << "not shown yet";
        null::PostStep([&] {
            d.UpdateWindow();
            d.EndDialog(IDOK);
        });
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.paints, 1);
}

// What the file dialog of every backend receives from the class library.
TEST_F(Contract, FileDialogGetsTheFiltersAndGivesThePath) {
    CFileDialog open(TRUE, L"yuv", nullptr, OFN_HIDEREADONLY,
                     L"yuv files(*.yuv)|*.yuv|all|*.a;*.b||", nullptr);
    null::AnswerNextFileDialog(L"/tmp/clip.yuv");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName().GetString(), std::wstring(L"/tmp/clip.yuv"));
    const null::FileDialogRequest& request = null::LastFileDialogRequest();
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.defaultExtension, L"yuv");
    EXPECT_EQ(request.flags, OFN_HIDEREADONLY);
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[1].patterns, L"*.a;*.b");
    EXPECT_EQ(request.owner, nullptr);

    CFileDialog cancelled(TRUE, nullptr, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancelled.GetPathName().IsEmpty());
}

} // namespace
