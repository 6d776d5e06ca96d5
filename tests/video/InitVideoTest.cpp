#include "support/VideoTest.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace videotest {
namespace {

using ::testing::ExitedWithCode;

class InitVideoTest : public VideoTest {};

std::string WindowIdEntry(unsigned long window) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "0x%lx", window);
    return expected;
}

TEST_F(InitVideoTest, SuccessTracesThePitchesLineAlone) {
    bool ready = false;
    const std::string trace = TraceOf([&] { ready = InitVideo(host.Id()); });
    EXPECT_TRUE(ready);
    EXPECT_EQ(trace, kPitchesLine);
    ASSERT_NE(pScreen, nullptr);
    ASSERT_NE(pOverlay, nullptr);
    EXPECT_EQ(pScreen->w, 352);
    EXPECT_EQ(pScreen->h, 288);
    EXPECT_EQ(pOverlay->format, static_cast<Uint32>(SDL_YV12_OVERLAY));
    EXPECT_EQ(pOverlay->planes, 3);
}

TEST_F(InitVideoTest, HostWindowKeepsItsSize) {
    InitVideoInHost();
    int width = 0;
    int height = 0;
    host.Size(width, height);
    EXPECT_EQ(width, kHostWidth);
    EXPECT_EQ(height, kHostHeight);
}

TEST_F(InitVideoTest, ReplacesAnEarlierWindowId) {
    setenv("SDL_WINDOWID", "0x1", 1);
    InitVideoInHost();
    EXPECT_EQ(std::string(std::getenv("SDL_WINDOWID")), WindowIdEntry(host.Id()));
}

struct SetUpFailure {
    const char* driver;
    const char* tracePrefix;
    bool surfaceSet;
};

void PrintTo(const SetUpFailure& failure, std::ostream* out) {
    *out << "SDL_VIDEODRIVER=" << failure.driver;
}

class InitVideoFailureTest : public VideoTest,
                             public ::testing::WithParamInterface<SetUpFailure> {};

TEST_P(InitVideoFailureTest, TracesOneErrorLineWithSdlsText) {
    setenv("SDL_VIDEODRIVER", GetParam().driver, 1);
    bool ready = true;
    const std::string trace = TraceOf([&] { ready = InitVideo(host.Id()); });
    EXPECT_FALSE(ready);
    EXPECT_EQ(trace, GetParam().tracePrefix + std::string(SDL_GetError()));
    EXPECT_EQ(pScreen != nullptr, GetParam().surfaceSet);
    EXPECT_EQ(pOverlay, nullptr);
    EXPECT_EQ(std::string(std::getenv("SDL_WINDOWID")), WindowIdEntry(host.Id()));
}

void ReportQuitCallsAtExit() {
    std::fprintf(stderr, "[SDL_Quit calls: %d]", Seen().quitCalls);
}

TEST_P(InitVideoFailureTest, SdlQuitRunsAtProcessEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("SDL_VIDEODRIVER", GetParam().driver, 1);
    EXPECT_EXIT(
        {
            // Exit handlers run in reverse order: this one comes after SDL_Quit.
            std::atexit(ReportQuitCallsAtExit);
            InitVideo(host.Id());
            std::exit(0);
        },
        ExitedWithCode(0), "\\[SDL_Quit calls: 1\\]");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, InitVideoFailureTest,
    ::testing::Values(SetUpFailure{"no-such-driver", "error SDL SetVideoMode! - ", false},
                      SetUpFailure{"dummy", "error SDL CreateYUVOverlay! - ", true}),
    [](const ::testing::TestParamInfo<SetUpFailure>& failure) {
        return std::string(failure.param.surfaceSet ? "OverlayFailure" : "ModeFailure");
    });

} // namespace
} // namespace videotest
