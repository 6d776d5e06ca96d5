// What the platform itself says in this backend's windows: the window menu,
// with the GTK backend's texts, so that the core's tests meet what the
// program shows.
#pragma once

namespace platform::backend::texts {

// '&' marks a mnemonic, a tab the shortcut shown beside.
inline constexpr wchar_t kMove[] = L"移动(&M)";
inline constexpr wchar_t kClose[] = L"关闭(&C)\tAlt+F4";

} // namespace platform::backend::texts
