#include "ExecutableResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef __GLIBC__
#include <gnu/libc-version.h>
#endif

using namespace platform::res;

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string text = "\xEF\xBB\xBF";
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string Dependency(const std::string& identity) {
    return "  <dependency>\r\n    <dependentAssembly>\r\n      <assemblyIdentity " + identity +
           "></assemblyIdentity>\r\n    </dependentAssembly>\r\n  </dependency>";
}

TEST(Manifest, NamesWhatTheBuildLinksAndIsDpiAware) {
    auto bytes = ResourceBytes(kTypeManifest, 1);
    const std::string actual(bytes.begin(), bytes.end());
    std::vector<std::string> expected = {
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)",
        R"(<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">)",
    };
    // On Linux, the GNU C library this very program runs on (another C
    // library has no version to name) and the framework layer. A Windows
    // executable links its C run-time (a system DLL) and the framework layer
    // statically: it names neither.
    if (!TheExecutable().isPe) {
#ifdef __GLIBC__
        const std::string libc = std::string(gnu_get_libc_version()) + ".0.0";
        expected.push_back(Dependency(R"(type="win32" name="GNU.C.Library" version=")" + libc +
                                      R"(" processorArchitecture="x86")"));
#endif
        expected.push_back(
            Dependency(R"(type="win32" name="Quorvel.Platform" version=")" QUORVEL_VERSION
                       R"(" processorArchitecture="x86")"));
    }
    // The common controls of the program's own machine: a 64-bit program
    // bound to the 32-bit assembly would not start.
    const std::string architecture = TheExecutable().isPe32Plus ? "amd64" : "x86";
    expected.push_back(
        Dependency(R"(type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0" )"
                   R"(processorArchitecture=")" +
                   architecture + R"(" publicKeyToken="6595b64144ccf1df" language="*")"));
    // Laid out at the desktop's DPI by the dialog manager, never stretched
    // by the system: the video is drawn pixel for pixel.
    const std::vector<std::string> dpiAware = {
        R"(  <application xmlns="urn:schemas-microsoft-com:asm.v3">)",
        R"(    <windowsSettings>)",
        R"(      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>)",
        R"(      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">system</dpiAwareness>)",
        R"(    </windowsSettings>)",
        R"(  </application>)",
    };
    expected.insert(expected.end(), dpiAware.begin(), dpiAware.end());
    expected.emplace_back("</assembly>");
    EXPECT_EQ(actual, Lines(expected));
}

} // namespace
