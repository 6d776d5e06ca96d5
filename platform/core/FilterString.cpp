/*
 * Splits filter strings and pattern lists and completes file names, cutting views of the input and
 * copying out the pieces.
 */
#include "FilterString.h"

#include <string_view>

namespace platform::core {

std::vector<CFileDialog::Filter> ParseFilterString(LPCWSTR filter) {
    std::vector<CFileDialog::Filter> filters;
    if (!filter)
        return filters;
    std::wstring_view rest(filter);
    // The closing second '|' shows up as an empty description and ends the list: "Text|*.txt||"
    // leaves "|" after its one entry.
    while (!rest.empty() && rest.front() != L'|') {
        const auto bar = rest.find(L'|');
        if (bar == std::wstring_view::npos)
            break;
        std::wstring description(rest.substr(0, bar));
        rest.remove_prefix(bar + 1);
        const auto end = rest.find(L'|');
        // Without another '|', end is npos and the patterns run to the end of the string; the
        // entry still counts.
        std::wstring patterns(rest.substr(0, end));
        filters.push_back({std::move(description), std::move(patterns)});
        if (end == std::wstring_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return filters;
}

std::vector<std::wstring> SplitPatterns(const std::wstring& patterns) {
    std::vector<std::wstring> out;
    std::wstring_view rest(patterns);
    while (!rest.empty()) {
        const auto semicolon = rest.find(L';');
        // A semicolon at the front means an empty pattern, so "*.a;;*.b" gives just *.a and *.b.
        if (semicolon != 0)
            out.emplace_back(rest.substr(0, semicolon));
        if (semicolon == std::wstring_view::npos)
            break;
        rest.remove_prefix(semicolon + 1);
    }
    return out;
}

std::wstring WithDefaultExtension(std::wstring path, const std::wstring& extension) {
    const auto slash = path.find_last_of(L"/\\");
    // The search starts at the last separator, so a dot in a folder name does not count: "a.b/c"
    // with "txt" becomes "a.b/c.txt".
    const bool hasExtension =
        path.find(L'.', slash == std::wstring::npos ? 0 : slash) != std::wstring::npos;
    if (!extension.empty() && !hasExtension)
        path += L"." + extension;
    return path;
}

} // namespace platform::core
