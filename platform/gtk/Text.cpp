#include "Text.h"

#include <glib.h>

namespace platform::backend {

void AppendUtf8(std::string& out, wchar_t wc) {
    char buffer[6];
    const auto c = static_cast<gunichar>(wc);
    const int n =
        g_unichar_validate(c) ? g_unichar_to_utf8(c, buffer) : g_unichar_to_utf8(0xFFFD, buffer);
    out.append(buffer, static_cast<std::size_t>(n));
}

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    for (wchar_t wc : text)
        AppendUtf8(out, wc);
    return out;
}

std::wstring FromUtf8(std::string_view text) {
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::wstring out;
    for (const gchar* p = valid; *p; p = g_utf8_next_char(p))
        out.push_back(static_cast<wchar_t>(g_utf8_get_char(p)));
    g_free(valid);
    return out;
}

std::string MnemonicLabel(std::wstring_view text) {
    std::wstring marked;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
            marked += text[i] == L'&' ? std::wstring(L"&") : std::wstring(L"_") + text[i];
        } else if (text[i] == L'_') {
            marked += L"__";
        } else {
            marked += text[i];
        }
    }
    return ToUtf8(marked);
}

} // namespace platform::backend
