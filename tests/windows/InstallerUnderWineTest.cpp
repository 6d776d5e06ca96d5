// The Windows setup program as its user meets it, in one Wine prefix:
// installed silently over an older version, the viewer started from the
// Start-menu shortcut plays a file, Windows' Uninstall key describes the
// installation, and the silent uninstall leaves nothing of it behind.
#include "Clips.h"
#include "WinePlayback.h"
#include "WineViewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

using namespace std::chrono_literals;

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(WindowsInstaller, InstallsOverAnOlderOneStartsFromItsShortcutAndUninstallsWhole) {
    testclips::ScratchFolder scratch;
    ASSERT_TRUE(testclips::MakeClip(scratch / "clip.yuv", "testsrc", 25));
    const auto frames = testclips::ReferenceFrames(scratch / "clip.yuv");
    ASSERT_EQ(frames.size(), 25u);

    // An older version that installed a file this one does not have.
    testsupport::Process older({QUORVEL_SETUP_SCRIPT, QUORVEL_SOURCE_DIR, QUORVEL_WINDOWS_BUILD,
                                scratch / "older", "0.9.0.0", "OLDER-ONLY.txt"});
    ASSERT_EQ(older.Wait(120s), 0) << "the older setup program was not made";
    testsupport::Process current(
        {QUORVEL_SETUP_SCRIPT, QUORVEL_SOURCE_DIR, QUORVEL_WINDOWS_BUILD, scratch / "current"});
    ASSERT_EQ(current.Wait(120s), 0) << "the setup program was not made";

    const std::filesystem::path report = scratch / "report";
    testsupport::WineViewer viewer({QUORVEL_WINE_HARNESS, "run", QUORVEL_WINE_TEMPLATE,
                                    QUORVEL_INSTALLER_SESSION, report,
                                    scratch / "older/quorvel-0.9.0.0-win32-setup.exe",
                                    scratch / "current/" QUORVEL_ARCHIVE_NAME "-setup.exe"});
    // Both installs come first.
    ASSERT_TRUE(viewer.WaitForDialog(90s)) << viewer.Trace();
    const auto playback = winetests::PlayToTheEnd(viewer, scratch / "clip.yuv", frames);
    EXPECT_TRUE(playback.seen) << "the clip did not play";
    EXPECT_TRUE(playback.ended) << "the playback did not end";
    EXPECT_EQ(playback.last.frame, 24);
    EXPECT_LE(playback.last.difference, testclips::kPixelTolerance);
    viewer.KeyTo("Escape");
    // Then the uninstall.
    ASSERT_EQ(viewer.Wait(90s), 0) << viewer.Trace();
    EXPECT_EQ(Joined(LinesOf(report / "viewer")), "0\n");

    // The program's folder: the archive's files and the uninstaller, and
    // nothing of the older version.
    std::map<std::string, long long> installed;
    for (const std::string& line : LinesOf(report / "installed")) {
        std::istringstream fields(line);
        long long size = 0;
        std::string name;
        fields >> size >> name;
        installed[name] = size;
    }
    std::vector<std::string> names;
    long long bytes = 0;
    for (const auto& [name, size] : installed) {
        names.push_back(name);
        bytes += size;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LICENSE.txt", "NOTICES.txt", "README.txt",
                                               "quorvel.exe", "uninstall.exe"}));

    // The Uninstall key, as Settings > Apps reads it.
    std::map<std::string, std::string> key;
    for (const std::string& line : LinesOf(report / "key"))
        key[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    const std::string folder = R"(C:\Program Files\Quorvel)";
    EXPECT_EQ(key["DisplayName"], "Quorvel");
    EXPECT_EQ(key["DisplayVersion"], QUORVEL_VERSION);
    EXPECT_EQ(key["Publisher"], "The Quorvel Project");
    EXPECT_EQ(key["DisplayIcon"], folder + R"(\quorvel.exe,0)");
    EXPECT_EQ(key["InstallLocation"], folder);
    EXPECT_EQ(key["UninstallString"], "\"" + folder + R"(\uninstall.exe")");
    EXPECT_EQ(key["QuietUninstallString"], "\"" + folder + R"(\uninstall.exe" /S)");
    // In KiB, of the folder's files.
    EXPECT_EQ(std::stoll(key["EstimatedSize"], nullptr, 16), bytes / 1024) << bytes << " bytes";

    // One shortcut, in the Start menu of all users, to the program.
    EXPECT_EQ(Joined(LinesOf(report / "shortcuts")),
              "ProgramData/Microsoft/Windows/Start Menu/Programs/Quorvel.lnk: " + folder +
                  "\\quorvel.exe\n");

    // Nothing is left but what NSIS's uninstaller runs from, so that it can
    // remove itself from the program's folder: its copy in %TEMP%, which it
    // leaves to Windows (or to its end) to remove, and that copy's folder.
    const std::regex nsisCopy(R"(\./users/[^/]+/Temp/~nsu[0-9]+\.tmp(/Un\.exe)?)");
    std::vector<std::string> left;
    for (const std::string& path : LinesOf(report / "left"))
        if (!std::regex_match(path, nsisCopy))
            left.push_back(path);
    EXPECT_EQ(Joined(left), "");
}

} // namespace
