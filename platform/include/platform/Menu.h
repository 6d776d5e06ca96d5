// CMenu: a window's system menu. Items are kept in order; choosing one
// sends WM_SYSCOMMAND with its id to the window that owns the menu.
#pragma once

#include "platform/String.h"

#include <vector>

class CMenu {
  public:
    struct Item {
        UINT flags = 0;
        UINT_PTR id = 0;
        CString text; // '&' marks the mnemonic; a tab separates the shortcut text
    };

    // Appends a separator (MF_SEPARATOR) or a text item (MF_STRING with a
    // text). FALSE for a text item without a text.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);

    int GetMenuItemCount() const { return static_cast<int>(items_.size()); }
    // The id of the item at `nPos`; 0 for a separator, -1 past the end.
    UINT GetMenuItemID(int nPos) const;

    const std::vector<Item>& Items() const { return items_; }
    void RemoveAll() { items_.clear(); }

  private:
    std::vector<Item> items_;
};
