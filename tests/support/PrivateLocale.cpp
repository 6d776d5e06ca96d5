#include "PrivateLocale.h"

#include "Process.h"

#include <filesystem>

namespace testsupport {

using namespace std::chrono_literals;

std::vector<std::string> PrivateLocaleEnv(const std::string& locale, const std::string& folder) {
    const std::string name = locale + ".UTF-8";
    std::vector<std::string> env{"LANG=" + name, "LC_ALL"};
    if (!std::filesystem::exists("/usr/share/i18n/locales/" + locale))
        return env;
    std::filesystem::create_directories(folder);
    Process localedef({"localedef", "-i", locale, "-f", "UTF-8", folder + "/" + name});
    if (localedef.Started() && localedef.Wait(60s) == 0)
        env.push_back("LOCPATH=" + folder);
    return env;
}

} // namespace testsupport
