#include "platform/Dialog.h"

#include "Backend.h"
#include "Diagnose.h"
#include "DialogKeys.h"
#include "ModuleResources.h"
#include "WindowRecord.h"
#include "platform/WinApp.h"

#include <string>

using platform::core::WindowRecord;

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
    if (m_running) {
        platform::core::Diagnose("CDialog::DoModal: the dialog is already running");
        return -1;
    }
    if (!platform::backend::StartToolkit())
        return -1;
    const platform::res::ResourceTable& resources = platform::core::ModuleResources();
    const auto id = static_cast<std::uint16_t>(m_nIDTemplate);
    std::string error;
    const std::optional<platform::res::DialogTemplate> dialogTemplate =
        platform::res::LoadDialogTemplate(resources, id, &error);
    if (!dialogTemplate) {
        platform::core::Diagnose("cannot load dialog " + std::to_string(m_nIDTemplate) + ": " +
                                 error);
        return -1;
    }
    const platform::backend::DialogResource resource{
        *dialogTemplate, resources.Find(platform::res::kTypeDialog, id)->data};
    WindowRecord* owner = platform::core::OwnerOf(this, m_pParentWnd);
    std::unique_ptr<WindowRecord> record =
        platform::core::NewDialogRecord(this, *dialogTemplate, owner);
    record->templateId = m_nIDTemplate;
    auto initialize = [this, &record] {
        if (OnInitDialog())
            platform::core::FocusFirstTabStop(*record);
    };

    m_running = true;
    int result = -1;
    if (platform::backend::BuildDialogWindow(*record, resource, owner, initialize)) {
        // The dialog may end while it initialises or comes up.
        if (!record->ended)
            platform::backend::ShowDialogWindow(*record);
        if (!record->ended)
            platform::backend::RunModalLoop(*record);
        result = record->result;
        platform::backend::DestroyDialogWindow(*record);
    }
    // The controls' records and CWnds go with it.
    record.reset();
    m_running = false;
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    WindowRecord* record = WindowRecord::Of(this);
    if (!record)
        return;
    record->result = nResult;
    record->ended = true;
    if (record->native)
        platform::backend::EndModalLoop(*record);
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    if (const WindowRecord* record = WindowRecord::Of(this))
        *lpRect = platform::core::DialogUnitsToPixels(*lpRect, record->units);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        platform::core::SendDialogCommand(*this, IDCANCEL);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
