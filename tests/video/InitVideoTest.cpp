#include "support/VideoTest.h"

#include "ClientSlots.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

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

TEST_F(InitVideoTest, TakesTheHostsDriverWhateverSdlVideoDriverSays) {
    for (const char* driver : {"caca", "aalib", "dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_VIDEODRIVER", driver, 1);
        bool ready = false;
        EXPECT_EQ(TraceOf([&] { ready = InitVideo(host.Id()); }), kPitchesLine);
        EXPECT_TRUE(ready);
        char name[32] = "";
        ASSERT_NE(SDL_VideoDriverName(name, sizeof name), nullptr);
        EXPECT_STREQ(name, "x11");
        FreeLiveOverlays();
        SDL_Quit();
    }
}

struct SetUpFailure {
    const char* name;
    const char* tracePrefix;
    bool videoUp; // SDL's video stays up, with its surface
};

void PrintTo(const SetUpFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class InitVideoFailureTest : public VideoTest, public ::testing::WithParamInterface<SetUpFailure> {
  protected:
    // The mode fails as it does for real: SDL's connection to the X server
    // is refused, all of the server's client slots being taken.
    void ArrangeFailure(std::optional<testsupport::ClientSlots>& slots) {
        const std::string name = GetParam().name;
        if (name == "ModeFailure") {
            slots.emplace();
            ASSERT_GT(slots->Taken(), 0);
        } else if (name == "OverlayFailure") {
            FailOverlayCreation();
        } else {
            ReportVideoDriver("caca");
        }
    }
};

TEST_P(InitVideoFailureTest, TracesOneErrorLine) {
    std::optional<testsupport::ClientSlots> slots;
    ArrangeFailure(slots);
    bool ready = true;
    std::string trace = TraceOf([&] { ready = InitVideo(host.Id()); });
    // Xlib's own line about the refused connection comes first.
    if (constexpr std::string_view kRefusal = "Maximum number of clients reached\n";
        trace.starts_with(kRefusal))
        trace.erase(0, kRefusal.size());
    EXPECT_FALSE(ready);
    const std::string expected = GetParam().tracePrefix;
    EXPECT_EQ(trace, expected == "error SDL VideoDriverName! - "
                         ? expected + "caca, not x11"
                         : expected + std::string(SDL_GetError()));
    EXPECT_EQ(pScreen != nullptr, GetParam().videoUp);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO) != 0, GetParam().videoUp);
    EXPECT_EQ(pOverlay, nullptr);
    EXPECT_EQ(std::string(std::getenv("SDL_WINDOWID")), WindowIdEntry(host.Id()));
}

void ReportQuitCallsAtExit() {
    std::fprintf(stderr, "[SDL_Quit calls: %d]", Seen().quitCalls);
}

TEST_P(InitVideoFailureTest, SdlQuitRunsAtProcessEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Exit handlers run in reverse order: this one comes after SDL_Quit.
            std::atexit(ReportQuitCallsAtExit);
            std::optional<testsupport::ClientSlots> slots;
            ArrangeFailure(slots);
            InitVideo(host.Id());
            std::exit(0);
        },
        ExitedWithCode(0), "\\[SDL_Quit calls: 1\\]");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, InitVideoFailureTest,
    ::testing::Values(SetUpFailure{"ModeFailure", "error SDL SetVideoMode! - ", false},
                      SetUpFailure{"OverlayFailure", "error SDL CreateYUVOverlay! - ", true},
                      SetUpFailure{"OtherDriver", "error SDL VideoDriverName! - ", false}),
    [](const ::testing::TestParamInfo<SetUpFailure>& failure) {
        return std::string(failure.param.name);
    });

} // namespace
} // namespace videotest
