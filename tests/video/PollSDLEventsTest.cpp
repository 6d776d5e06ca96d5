/*
 * Feeds SDL's event queue and checks what PollSDLEvents takes from it, traces and does to SDL.
 * Ordinary events must be traced and dropped with the screen unchanged, while a button press or a
 * quit request must shut SDL down once. The fixture brings video up first, because events cannot
 * be queued without it. The observer's list of polled types shows which events were really taken.
 */
#include "support/VideoTest.h"

#include <string>
#include <vector>

namespace videotest {
namespace {

constexpr char kEventLine[] = "========SDL VIDEORESIZE EVENT START";

// The traced lines carry no separator, so the expected text is plain repetition and a missing or
// extra event changes its length.
std::string EventLines(std::size_t count) {
    std::string lines;
    for (std::size_t i = 0; i < count; ++i)
        lines += kEventLine;
    return lines;
}

SDL_Event EventOfType(Uint8 type) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_VIDEORESIZE) {
        // A size other than 352x288, so that acting on the resize would show in the screen checks.
        event.resize.w = 100;
        event.resize.h = 80;
    }
    return event;
}

void Push(const std::vector<Uint8>& types) {
    for (Uint8 type : types) {
        SDL_Event event = EventOfType(type);
        // A failed assertion leaves only this helper; the calling test carries on and then fails
        // on its event counts.
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
}

class PollSDLEventsTest : public VideoTest {
  protected:
    void SetUp() override {
        VideoTest::SetUp();
        InitVideoInHost();
    }
};

TEST_F(PollSDLEventsTest, EmptyQueueTracesNothingAndKeepsSdlUp) {
    EXPECT_EQ(TraceOf([&] { PollSDLEvents(); }), "");
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(Seen().quitCalls, 0);
}

TEST_F(PollSDLEventsTest, FirstPollAfterSetUpSeesTheActivation) {
    // Starts again with plain InitVideo, which leaves the activation event queued. The fixture's
    // set-up leaves an empty queue, as the test above relies on. The reset also drops the record
    // of this SDL_Quit.
    SDL_Quit();
    ResetObservations();
    EXPECT_EQ(TraceOf([&] { InitVideo(host.Id()); }), kPitchesLine);
    EXPECT_EQ(TraceOf([&] { PollSDLEvents(); }), EventLines(1));
    EXPECT_EQ(Seen().polledTypes, std::vector<Uint8>{SDL_ACTIVEEVENT});
}

// Every type but a button press and a quit request is traced and dropped.
TEST_F(PollSDLEventsTest, OtherEventsAreTracedInOrderAndDropped) {
    const std::vector<Uint8> types{SDL_KEYDOWN,       SDL_KEYUP,       SDL_MOUSEMOTION,
                                   SDL_MOUSEBUTTONUP, SDL_VIDEORESIZE, SDL_VIDEOEXPOSE,
                                   SDL_ACTIVEEVENT,   SDL_USEREVENT};
    Push(types);
    EXPECT_EQ(TraceOf([&] { PollSDLEvents(); }), EventLines(types.size()));
    EXPECT_EQ(Seen().polledTypes, types);
    SDL_Event left;
    // The queue must be empty now: PollSDLEvents has to drain it in one call, not take one event
    // per call.
    EXPECT_EQ(SDL_PollEvent(&left), 0);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(Seen().quitCalls, 0);
    // The same surface at the same size means that the resize event set no new video mode.
    EXPECT_EQ(SDL_GetVideoSurface(), pScreen);
    EXPECT_EQ(pScreen->w, 352);
    EXPECT_EQ(pScreen->h, 288);
}

struct ShutDownCase {
    const char* name;
    std::vector<Uint8> pushed;
    std::vector<Uint8> taken; // SDL_Quit empties the queue of what follows
};

void PrintTo(const ShutDownCase& shutDown, std::ostream* out) {
    *out << shutDown.name;
}

class PollSDLEventsShutDownTest : public PollSDLEventsTest,
                                  public ::testing::WithParamInterface<ShutDownCase> {};

TEST_P(PollSDLEventsShutDownTest, ShutsSdlDownAndPollsUntilNothingIsPending) {
    Push(GetParam().pushed);
    // An event that shuts SDL down is traced like any other. With a press between two keys, two
    // lines appear: the key release is lost when SDL_Quit clears the queue.
    EXPECT_EQ(TraceOf([&] { PollSDLEvents(); }), EventLines(GetParam().taken.size()));
    EXPECT_EQ(Seen().polledTypes, GetParam().taken);
    EXPECT_EQ(Seen().quitCalls, 1);
    // Polling goes on after the shutdown until one poll comes back empty, and stops there.
    EXPECT_EQ(Seen().emptyPolls, 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Events, PollSDLEventsShutDownTest,
    ::testing::Values(
        ShutDownCase{"ButtonPressAlone", {SDL_MOUSEBUTTONDOWN}, {SDL_MOUSEBUTTONDOWN}},
        ShutDownCase{"QuitAlone", {SDL_QUIT}, {SDL_QUIT}},
        ShutDownCase{"ButtonPressBetweenKeys",
                     {SDL_KEYDOWN, SDL_MOUSEBUTTONDOWN, SDL_KEYUP},
                     {SDL_KEYDOWN, SDL_MOUSEBUTTONDOWN}},
        ShutDownCase{"QuitThenButtonPress", {SDL_QUIT, SDL_MOUSEBUTTONDOWN}, {SDL_QUIT}}),
    [](const ::testing::TestParamInfo<ShutDownCase>& shutDown) {
        return std::string(shutDown.param.name);
    });

} // namespace
} // namespace videotest
