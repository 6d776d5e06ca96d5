// Conversions between the layer's wide text (UTF-32) and GTK's UTF-8, and of
// the platform's '&' mnemonic marks into GTK's '_'.
#pragma once

#include <string>
#include <string_view>

namespace platform::backend {

// For display: what can't be shown (invalid code points, the escaped bytes
// of file names) becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
// Invalid sequences become U+FFFD.
std::wstring FromUtf8(std::string_view text);
// Appends one character as UTF-8; an invalid code point as U+FFFD.
void AppendUtf8(std::string& out, wchar_t c);

// A file name's bytes as wide text, losslessly: valid UTF-8 decodes as
// usual, every other byte b becomes the lone surrogate U+DC00 + b, which no
// valid text holds. FileNameFromWide (Backend.h) is its inverse.
std::wstring WideFromFileName(std::string_view bytes);

// "&Open" -> "_Open", "&&" -> "&", "_" -> "__".
std::string MnemonicLabel(std::wstring_view text);

} // namespace platform::backend
