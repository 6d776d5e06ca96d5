// The viewer under environments it did not expect: a toolkit backend other
// than X11 asked for, no session bus. It runs on X11 all the same, and
// nothing it starts outlives it.
#include "ViewerFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class Environment : public ViewerTest {
  protected:
    // Plays the short clip and ends the viewer the user's way.
    static void PlayAndEnd(testsupport::ViewerSession& viewer) {
        ASSERT_TRUE(viewer.WaitForDialog()) << viewer.Trace();
        ASSERT_TRUE(viewer.Play(ShortClip()));
        EXPECT_TRUE(ShowsOneOf(viewer, ShortClipFrames()));
        PictureAfterPlayback(viewer);
        viewer.KeyToDialog("Escape");
        EXPECT_EQ(viewer.Wait(10s), 0);
    }
};

// The processes whose environment holds `entry`: the viewer's own
// descendants, wherever they were reparented to.
std::vector<std::string> ProcessesCarrying(const std::string& entry) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream file(process.path() / "environ", std::ios::binary);
        const std::string environ{std::istreambuf_iterator<char>(file), {}};
        if (environ.find(std::string(1, '\0') + entry + '\0') != std::string::npos ||
            environ.starts_with(entry + '\0')) {
            std::ifstream cmdline(process.path() / "cmdline");
            std::string command;
            std::getline(cmdline, command, '\0');
            found.push_back(process.path().filename().string() + " " + command);
        }
    }
    return found;
}

// GDK opens only what GDK_BACKEND names; the viewer needs X11 whatever it
// names.
TEST_F(Environment, RunsOnX11WhateverGdkBackendNames) {
    for (const char* backend : {"wayland", "broadway", "no-such-backend", "wayland,broadway"}) {
        SCOPED_TRACE(backend);
        auto viewer = StartViewer({std::string("GDK_BACKEND=") + backend});
        PlayAndEnd(*viewer);
        if (HasFatalFailure())
            return;
    }
}

// Without a session bus (a bare X session, an ssh login) GIO and D-Bus
// would start one through the "dbus-launch" first on PATH, and it would
// stay when the viewer ends. Neither the system's nor one put first on PATH
// runs, and nothing the viewer started is left.
TEST_F(Environment, WithoutASessionBusNothingItStartsOutlivesIt) {
    const std::string bin = Scratch() / "bin";
    const std::string ran = Scratch() / "dbus-launch-ran";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin + "/dbus-launch");
        script << "#!/bin/sh\necho \"$@\" >> '" << ran << "'\nexit 1\n";
    }
    std::filesystem::permissions(bin + "/dbus-launch", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    for (const std::string& searched : {bin + ":" + path, path}) {
        SCOPED_TRACE(searched);
        const std::string mark =
            "QUORVEL_TEST_RUN=" + std::to_string(getpid()) + "-" + std::to_string(searched.size());
        auto viewer = StartViewer({"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
                                   "GSETTINGS_BACKEND", "NO_AT_BRIDGE", "PATH=" + searched, mark});
        PlayAndEnd(*viewer);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(ProcessesCarrying(mark), std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(ran)) << "dbus-launch was run";
        EXPECT_TRUE(viewer->Trace().starts_with("pitches:352, 176, 176\n")) << viewer->Trace();
        EXPECT_EQ(viewer->Trace().find("dconf"), std::string::npos) << viewer->Trace();
    }
}

} // namespace
