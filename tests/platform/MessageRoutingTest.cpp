// Messages and commands reach the handlers of a dialog's map, then the base
// dialog's map, then default processing, in that order.
#include "platform/Framework.h"

#include <gtest/gtest.h>

namespace {

// Pads to four digits, so WM_CLOSE reads 0010 in the expected logs.
std::string Hex(UINT value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// Each handler logs its name before it calls the base, so the log gives the path of a message in
// order. OnOkClicked and OnSeven call no base, and their routes end there.
class RoutingDialog : public CDialog {
  public:
    std::string log;

    void OnSysCommand(UINT nID, LPARAM lParam) {
        // Windows keeps the low four bits of a system command for itself, so they are masked off:
        // 0x1F & 0xFFF0 is 0x10 and counts as About, while 0x20 goes on to the base.
        if ((nID & 0xFFF0) == 0x10) {
            log += "About;";
            return;
        }
        log += "Sys;";
        CDialog::OnSysCommand(nID, lParam);
    }
    void OnPaint() {
        log += "Paint;";
        CDialog::OnPaint();
    }
    void OnOkClicked() { log += "OkClicked;"; }
    void OnSeven() { log += "Seven;"; }

  protected:
    void OnCancel() override {
        log += "OnCancel;";
        CDialog::OnCancel();
    }
    // Sees both the messages no map entry took and those a handler passed on to its base.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        log += "Def(" + Hex(message) + ");";
        return CDialog::DefWindowProc(message, wParam, lParam);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingDialog, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_BN_CLICKED(IDOK, &RoutingDialog::OnOkClicked)
ON_COMMAND(7, &RoutingDialog::OnSeven)
END_MESSAGE_MAP()

// A dialog without a map of its own: everything goes to CDialog's.
class PlainDialog : public CDialog {
  public:
    std::string log;

  protected:
    void OnOK() override { log += "OnOK;"; }
    void OnCancel() override { log += "OnCancel;"; }
};

struct Route {
    UINT message;
    WPARAM wParam;
    const char* expected;
};

// The longest route is SC_CLOSE: the handler logs Sys, default processing (0112) turns it into
// WM_CLOSE (0010), and the default for that ends in OnCancel. An entry matches on the notification
// code too, so IDOK with code 5 falls through to the default.
TEST(MessageRouting, OwnMapThenBaseMapThenDefault) {
    const Route routes[] = {
        {WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), "OkClicked;"},
        {WM_COMMAND, MAKEWPARAM(7, 0), "Seven;"},
        {WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), "OnCancel;"},
        {WM_COMMAND, MAKEWPARAM(9, BN_CLICKED), "Def(0111);"},
        {WM_COMMAND, MAKEWPARAM(IDOK, 5), "Def(0111);"},
        {WM_SYSCOMMAND, 0x10, "About;"},
        {WM_SYSCOMMAND, 0x1F, "About;"},
        {WM_SYSCOMMAND, 0x20, "Sys;Def(0112);"},
        {WM_SYSCOMMAND, SC_CLOSE, "Sys;Def(0112);Def(0010);OnCancel;"},
        {WM_SYSCOMMAND, SC_CLOSE | 2, "Sys;Def(0112);Def(0010);OnCancel;"},
        {WM_CLOSE, 0, "Def(0010);OnCancel;"},
        {WM_PAINT, 0, "Paint;Def(000F);"},
        {WM_QUERYDRAGICON, 0, "Def(0037);"},
    };
    for (const Route& route : routes) {
        // A new dialog for each route starts with an empty log. It is never created or run, so
        // routing has to work without a window.
        RoutingDialog dialog;
        dialog.SendMessage(route.message, route.wParam, 0);
        EXPECT_EQ(dialog.log, route.expected) << Hex(route.message) << " " << route.wParam;
    }
}

TEST(MessageRouting, BaseDialogMapRunsVirtualOkAndCancel) {
    PlainDialog dialog;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    // Closing through the system menu ends in the virtual OnCancel, hence the second one in the
    // log.
    dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_EQ(dialog.log, "OnOK;OnCancel;OnCancel;");
}

class HelpApp : public CWinApp {
  public:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HelpApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

TEST(MessageRouting, ApplicationHandlesHelpOnly) {
    // Constructing the application object is what makes AfxGetApp return it.
    HelpApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_TRUE(app.OnCmdMsg(ID_HELP, 0));
    EXPECT_FALSE(app.OnCmdMsg(IDOK, 0));
    // ON_COMMAND answers notification code 0 only.
    EXPECT_FALSE(app.OnCmdMsg(ID_HELP, 1));
}

} // namespace
