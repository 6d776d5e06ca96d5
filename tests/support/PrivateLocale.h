// The environment of a program run in a UTF-8 locale, e.g. "zh_CN", which
// the machine may not have built: it is built into a folder of the caller's
// (localedef, from the locales package's sources) and named by LOCPATH.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// "LANG=<locale>.UTF-8" and the removal of LC_ALL, with LOCPATH when the
// locale had to be built into `folder`.
std::vector<std::string> PrivateLocaleEnv(const std::string& locale, const std::string& folder);

} // namespace testsupport
