#include "platform/AccessibleName.h"

#include "Backend.h"
#include "WindowRecord.h"

namespace platform {

void SetAccessibleName(CWnd* window, LPCWSTR name) {
    core::WindowRecord* record = core::WindowRecord::Of(window);
    if (record && record->native && name)
        backend::SetAccessibleName(*record, name);
}

} // namespace platform
