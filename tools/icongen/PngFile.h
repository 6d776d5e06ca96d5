// Writes a picture as an 8-bit RGBA PNG file.
#pragma once

#include "Picture.h"

#include <string>

namespace icongen {

// Throws std::runtime_error when the file cannot be written.
void WritePng(const Picture& picture, const std::string& path);

} // namespace icongen
