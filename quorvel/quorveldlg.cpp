#include "quorveldlg.h"

#include "AboutDlg.h"
#include "NarrowPath.h"
#include "resource.h"
#include "trace/TraceCallSite.h"

#include <cstdint>
#include <cstring>

// System-menu command of the About item; the low four bits are the
// platform's own.
inline constexpr UINT IDM_ABOUT = 0x0010;

CQuorvelDlg::CQuorvelDlg(CWnd* pParent) : CDialog(IDD_MAIN, pParent) {
    hIcon = AfxGetApp()->LoadIcon(IDI_APP);
    pScreen = nullptr;
    pOverlay = nullptr;
    dstRect = SDL_Rect{0, 0, 0, 0};
}

CQuorvelDlg::~CQuorvelDlg() = default;

void CQuorvelDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CQuorvelDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDCANCEL, &CQuorvelDlg::OnCancelClicked)
ON_BN_CLICKED(IDOK, &CQuorvelDlg::OnOpenAndPlay)
END_MESSAGE_MAP()

BOOL CQuorvelDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // The dialog carries on alike whether or not the video came up;
    // playback declines on its own when there is nothing to show it on.
    CWnd* host = GetDlgItem(-1);
    InitVideo(reinterpret_cast<std::uintptr_t>(host ? host->GetSafeHwnd() : nullptr));

    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != nullptr) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUT_MENU);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUT, strAboutMenu);
        }
    }

    // To a screen reader the host is the video it shows.
    if (host != nullptr)
        platform::SetAccessibleName(host, L"视频");

    SetIcon(hIcon, TRUE);
    SetIcon(hIcon, FALSE);
    return TRUE;
}

void CQuorvelDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUT) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CQuorvelDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    int cxIcon = GetSystemMetrics(SM_CXICON);
    int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    int x = (rect.Width() - cxIcon + 1) / 2;
    int y = (rect.Height() - cyIcon + 1) / 2;

    dc.DrawIcon(x, y, hIcon);
}

HCURSOR CQuorvelDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(hIcon);
}

void CQuorvelDlg::OnCancelClicked() {
    OnCancel();
}

void CQuorvelDlg::OnOpenAndPlay() {
    const wchar_t szFilter[] = L"yuv files(*.yuv)|*.yuv||";
    CFileDialog dlg(TRUE, nullptr, nullptr, 0, szFilter, nullptr);
    if (dlg.DoModal() != IDOK)
        return;

    CString strFileName = dlg.GetPathName();
    char fileName[260];
    std::memset(fileName, 0, sizeof fileName);
    // A path is never cut or changed into another one: one that has no
    // exact narrow form is declined instead.
    switch (ToNarrowPath(strFileName.GetString(), fileName)) {
    case NarrowPath::Written:
        PlayYUVFile(fileName);
        return;
    case NarrowPath::TooLong:
        QTRACE(L"path too long to open - %ls\n", strFileName.GetString());
        return;
    case NarrowPath::NoNarrowForm:
        QTRACE(L"path has characters the narrow encoding lacks - %ls\n", strFileName.GetString());
        return;
    }
}
