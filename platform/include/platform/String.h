// CString: a wide-character string that can load itself from the string
// table.
#pragma once

#include "platform/Types.h"

#include <string>

class CString {
  public:
    CString() = default;
    CString(LPCWSTR text) : text_(text ? text : L"") {}
    explicit CString(std::wstring text) : text_(std::move(text)) {}

    // String `nID` of the executable's string table; FALSE (and the string
    // emptied) when there is none.
    BOOL LoadString(UINT nID);

    bool IsEmpty() const { return text_.empty(); }
    // The characters, ended by a zero character.
    LPCWSTR GetString() const { return text_.c_str(); }
    operator LPCWSTR() const { return text_.c_str(); }

    bool operator==(const CString& other) const = default;

  private:
    std::wstring text_;
};
