// The viewer under environments it did not expect: a toolkit backend other
// than X11 asked for, no session bus. It runs on X11 all the same, and
// nothing it starts outlives it.
#include "ViewerFixture.h"

#include <algorithm>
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
        EXPECT_EQ(viewer.Wait(testsupport::kStepBound), 0);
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

// The viewable child windows of a dialog (its controls' and the host's),
// relative to the dialog, largest last.
std::vector<testsupport::WindowGeometry> ControlsOf(unsigned long dialog) {
    std::vector<testsupport::WindowGeometry> controls;
    const auto frame = testsupport::GeometryOf(dialog);
    if (!frame)
        return controls;
    for (unsigned long child : testsupport::ChildrenOf(dialog))
        if (auto geometry = testsupport::GeometryOf(child); geometry && geometry->viewable) {
            geometry->x -= frame->x;
            geometry->y -= frame->y;
            controls.push_back(*geometry);
        }
    std::sort(controls.begin(), controls.end(), [](const auto& a, const auto& b) {
        return std::pair(a.width * a.height, a.x) < std::pair(b.width * b.height, b.x);
    });
    return controls;
}

// Across: where each control is and how wide.
std::vector<std::pair<int, int>> Across(const std::vector<testsupport::WindowGeometry>& controls) {
    std::vector<std::pair<int, int>> across;
    for (const auto& control : controls)
        across.emplace_back(control.x, control.width);
    return across;
}

// With no font fontconfig can find, the dialog's text cannot be drawn; the
// dialog keeps the size and the layout its template gives it, and one line
// says which face is missing.
TEST_F(Environment, WithoutAnyFontTheDialogKeepsItsSizeAndSaysWhichFaceIsMissing) {
    std::optional<testsupport::WindowGeometry> dialog;
    std::vector<testsupport::WindowGeometry> controls;
    {
        auto viewer = StartViewer();
        ASSERT_TRUE(viewer->WaitForDialog());
        dialog = testsupport::GeometryOf(viewer->Dialog());
        controls = ControlsOf(viewer->Dialog());
    }
    ASSERT_TRUE(dialog);
    ASSERT_GE(controls.size(), 3u);
    testsupport::WaitForNoWindowNamed("Quorvel", testsupport::kStepBound);

    const std::string config = Scratch() / "no-fonts.conf";
    {
        std::ofstream file(config);
        file << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
             << "<fontconfig><cachedir>" << (Scratch() / "font-cache")
             << "</cachedir></fontconfig>\n";
    }
    // Its text is not drawn: the dialog is there once its controls and its
    // icon are, the last step of its set-up.
    auto viewer = StartViewer({"FONTCONFIG_FILE=" + config});
    const unsigned long window = testsupport::FindWindowByName("Quorvel", testsupport::kStepBound);
    ASSERT_NE(window, 0u) << viewer->Trace();
    std::vector<testsupport::WindowGeometry> without;
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] {
            without = ControlsOf(window);
            return without.size() == controls.size() &&
                   !testsupport::CardinalProperty(window, "_NET_WM_ICON").empty();
        },
        testsupport::kStepBound));
    const auto frame = testsupport::GeometryOf(window);
    ASSERT_TRUE(frame);
    // Across as with the face; down by the face's 12-pixel line, as the
    // platform draws it (the toolkit's face here takes 13): the host's 73
    // dialog units are 110 pixels.
    EXPECT_EQ(frame->width, dialog->width);
    EXPECT_EQ(Across(without), Across(controls));
    ASSERT_FALSE(without.empty());
    EXPECT_EQ(without.back().height, 110);
    EXPECT_LE(frame->height, dialog->height);
    for (const auto& control : without)
        EXPECT_LE(control.y + control.height, frame->height);
    EXPECT_EQ(viewer->Trace(),
              "quorvel: no font for the dialog face \"宋体\" (9 pt): its text cannot "
              "be drawn; the dialogs keep their size\npitches:352, 176, 176\n");
    ASSERT_TRUE(testsupport::Focus(window));
    testsupport::Key("Escape");
    EXPECT_EQ(viewer->Wait(testsupport::kStepBound), 0);
}

} // namespace
