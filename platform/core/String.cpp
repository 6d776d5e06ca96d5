#include "platform/String.h"

#include "ModuleResources.h"

BOOL CString::LoadString(UINT nID) {
    std::optional<std::wstring> text = platform::res::ReadString(platform::core::ModuleResources(),
                                                                 static_cast<std::uint16_t>(nID));
    text_ = text ? std::move(*text) : std::wstring();
    return text ? TRUE : FALSE;
}
