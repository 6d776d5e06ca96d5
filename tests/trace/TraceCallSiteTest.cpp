#include "trace/TraceCallSite.h"
#include "DebugReport.h"
#include "trace/TraceFacility.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TraceCallSiteTest : public ::testing::Test {
  protected:
    void TearDown() override { trace::SetSwitches({}); }
};

TEST_F(TraceCallSiteTest, DefaultReportIsTheFormattedTextAloneOnStandardError) {
    ::testing::internal::CaptureStderr();
    QTRACE("pitches:%d, %d, %d\n", 352, 176, 176);
    QTRACE("error SDL SetVideoMode! - %s", "no driver");
    QTRACE(L"========SDL VIDEORESIZE EVENT START");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "pitches:352, 176, 176\nerror SDL SetVideoMode! - no driver"
              "========SDL VIDEORESIZE EVENT START");
}

TEST_F(TraceCallSiteTest, FileAndLinePrefixNamesTheCallSite) {
    trace::SetSwitches({true, true});
    ::testing::internal::CaptureStderr();
    int line = __LINE__ + 1;
    QTRACE("x=%d", 5);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string(__FILE__) + "(" + std::to_string(line) + ") : atlTraceGeneral: x=5");
}

TEST_F(TraceCallSiteTest, WideLineReachesTheSinkAsUtf8) {
    ::testing::internal::CaptureStderr();
    QTRACE(L"%ls", L"\u5173\u4e8e Quorvel \U0001F600");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\xe5\x85\xb3\xe4\xba\x8e Quorvel \xf0\x9f\x98\x80");
}

// A lone surrogate (UTF-32 on Linux, UTF-16 on Windows) is no character: it
// arrives as U+FFFD, and the rest of the line with it.
TEST_F(TraceCallSiteTest, UnpairedSurrogateReachesTheSinkAsReplacementCharacter) {
    const wchar_t line[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
    ::testing::internal::CaptureStderr();
    QTRACE(L"%ls", line);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "a\xef\xbf\xbd"
                                                        "b");
}

TEST(DebugReport, EncodeUtf8ReplacesInvalidCodePointsAndStopsAtCapacity) {
    char out[8];
    const wchar_t bad[] = {static_cast<wchar_t>(0xD800), L'a', 0};
    EXPECT_EQ(trace::EncodeUtf8(bad, out, sizeof out), 4u);
    EXPECT_STREQ(out, "\xef\xbf\xbd"
                      "a");
    EXPECT_EQ(trace::EncodeUtf8(L"\u5b8b\u4f53\u5b8b", out, sizeof out), 6u);
    EXPECT_STREQ(out, "\xe5\xae\x8b\xe4\xbd\x93");
}

TEST(TraceFacility, IsUpBetweenSetUpAndTakeDown) {
    EXPECT_FALSE(trace::IsUp());
    {
        trace::TraceFacility facility;
        EXPECT_TRUE(trace::IsUp());
    }
    EXPECT_FALSE(trace::IsUp());
}

} // namespace
