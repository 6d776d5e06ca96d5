/*
 * Keeps a menu as a list of items in the order they were appended; a position is an index into
 * that list.
 */
#include "platform/Menu.h"

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
    if (nFlags & MF_SEPARATOR) {
        // A separator gets id 0 and an empty text, whatever the caller passed.
        items_.push_back(Item{nFlags, 0, CString()});
        return TRUE;
    }
    if (!lpszNewItem)
        return FALSE;
    items_.push_back(Item{nFlags, nIDNewItem, CString(lpszNewItem)});
    return TRUE;
}

UINT CMenu::GetMenuItemID(int nPos) const {
    if (nPos < 0 || nPos >= GetMenuItemCount())
        return static_cast<UINT>(-1);
    return static_cast<UINT>(items_[static_cast<std::size_t>(nPos)].id);
}
