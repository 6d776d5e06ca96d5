// The main dialog: two push buttons and the video host control that the
// playback core draws into. OK opens and plays a file and leaves the dialog
// open; Cancel ends it, and with it the program.
#pragma once

#include "platform/Framework.h"
#include "video/VideoPlayback.h"

class CQuorvelDlg : public CDialog, protected CVideoPlayback {
  public:
    explicit CQuorvelDlg(CWnd* pParent = nullptr);
    ~CQuorvelDlg() override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnCancelClicked();
    void OnOpenAndPlay();

    DECLARE_MESSAGE_MAP()

    HICON hIcon;
};
