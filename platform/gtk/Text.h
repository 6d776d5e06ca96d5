// Conversions between the layer's wide text and GTK's UTF-8, and of the
// platform's '&' mnemonic marks into GTK's '_'.
#pragma once

#include <string>
#include <string_view>

namespace platform::backend {

std::string ToUtf8(std::wstring_view text);
// Invalid sequences become U+FFFD.
std::wstring FromUtf8(std::string_view text);

// "&Open" -> "_Open", "&&" -> "&", "_" -> "__".
std::string MnemonicLabel(std::wstring_view text);

} // namespace platform::backend
