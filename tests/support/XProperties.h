// Window properties read on a given X connection: what the helpers that
// keep connections of their own share.
#pragma once

#include <string>
#include <vector>

struct _XDisplay;

namespace testsupport {

// The window's title: _NET_WM_NAME (UTF-8), else WM_NAME; empty when it has
// none.
std::string TitleOf(::_XDisplay* display, unsigned long window);
// A property of 32-bit items (CARDINAL, WINDOW, ATOM), or nothing.
std::vector<unsigned long> Property32(::_XDisplay* display, unsigned long window,
                                      const std::string& name);

} // namespace testsupport
