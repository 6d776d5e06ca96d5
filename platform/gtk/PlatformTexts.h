// What the platform itself says in this backend's windows: the window menu,
// the title bar's names for screen readers and the file chooser. All of it
// here, in the language of the platform the program was made for; what the
// application says comes from the application.
#pragma once

namespace platform::backend::texts {

// The window menu: '&' marks a mnemonic, a tab the shortcut shown beside.
inline constexpr wchar_t kMove[] = L"移动(&M)";
inline constexpr wchar_t kClose[] = L"关闭(&C)\tAlt+F4";

// Names for screen readers: the title-bar icon, which opens the window
// menu, and the close box.
inline constexpr wchar_t kWindowMenuName[] = L"窗口菜单";
inline constexpr wchar_t kCloseBoxName[] = L"关闭";

// The file chooser: its titles and buttons ('_' marks a mnemonic) and the
// read-only choice.
inline constexpr wchar_t kOpenTitle[] = L"打开";
inline constexpr wchar_t kSaveTitle[] = L"另存为";
inline constexpr wchar_t kCancelButton[] = L"取消(_C)";
inline constexpr wchar_t kOpenButton[] = L"打开(_O)";
inline constexpr wchar_t kSaveButton[] = L"保存(_S)";
inline constexpr wchar_t kReadOnlyChoice[] = L"以只读方式打开";

} // namespace platform::backend::texts
