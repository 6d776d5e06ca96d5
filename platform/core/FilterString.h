// The class library's filter string, "description|pattern[;pattern]|...|"
// ended by a second '|', and the file-name rules that go with it.
#pragma once

#include "platform/FileDialog.h"

#include <string>
#include <vector>

namespace platform::core {

// The entries of `filter` in order; an entry without its pattern part ends
// the list. Null or empty gives none.
std::vector<CFileDialog::Filter> ParseFilterString(LPCWSTR filter);

// The ';'-separated patterns of an entry, empty ones left out.
std::vector<std::wstring> SplitPatterns(const std::wstring& patterns);

// `path` with ".ext" added when its last component has no extension and
// `extension` is not empty.
std::wstring WithDefaultExtension(std::wstring path, const std::wstring& extension);

} // namespace platform::core
