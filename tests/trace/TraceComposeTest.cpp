#include "TraceCompose.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

using trace::ComposeLine;
using trace::kLineBufferSize;
using trace::Switches;

std::string Narrow(Switches switches, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
std::string Narrow(Switches switches, const char* file, int line, const char* format, ...) {
    char buffer[kLineBufferSize];
    std::va_list args;
    va_start(args, format);
    std::size_t length = ComposeLine(buffer, switches, file, line, format, args);
    va_end(args);
    EXPECT_EQ(length, std::string(buffer).size());
    return std::string(buffer, length);
}

std::wstring Wide(Switches switches, const char* file, int line, const wchar_t* format, ...) {
    wchar_t buffer[kLineBufferSize];
    std::va_list args;
    va_start(args, format);
    std::size_t length = ComposeLine(buffer, switches, file, line, format, args);
    va_end(args);
    EXPECT_EQ(length, std::wcslen(buffer));
    return std::wstring(buffer, length);
}

std::wstring Widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

struct Case {
    const char* name;
    Switches switches;
    const char* file;
    std::string message; // passed through "%s"
    std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ComposeTable : public ::testing::TestWithParam<Case> {};

TEST_P(ComposeTable, NarrowAndWideComposeTheSameText) {
    const Case& c = GetParam();
    EXPECT_EQ(Narrow(c.switches, c.file, 77, "%s", c.message.c_str()), c.expected);
    std::wstring wideMessage = Widen(c.message);
    EXPECT_EQ(Wide(c.switches, c.file, 77, L"%ls", wideMessage.c_str()), Widen(c.expected));
}

const std::string kLong(3000, 'x');
const std::string kLongFile(1100, 'f');

INSTANTIATE_TEST_SUITE_P(
    Trace, ComposeTable,
    ::testing::Values(
        Case{
            "Defaults", {}, "quorveldlg.cpp", "pitches:352, 176, 176\n", "pitches:352, 176, 176\n"},
        Case{"FileAndLine", {true, false}, "quorveldlg.cpp", "msg", "quorveldlg.cpp(77) : msg"},
        Case{"CategoryNames", {false, true}, "quorveldlg.cpp", "msg", "atlTraceGeneral: msg"},
        Case{"Both",
             {true, true},
             "quorveldlg.cpp",
             "msg",
             "quorveldlg.cpp(77) : atlTraceGeneral: msg"},
        Case{"LongMessageCutAt1023", {}, "f.cpp", kLong, std::string(1023, 'x')},
        Case{"FinalLineFeedLostInCut",
             {},
             "f.cpp",
             std::string(1023, 'y') + "\n",
             std::string(1023, 'y')},
        Case{"ExactFitKeepsLineFeed",
             {},
             "f.cpp",
             std::string(1022, 'y') + "\n",
             std::string(1022, 'y') + "\n"},
        Case{"CutAfterPrefix",
             {true, true},
             "f.cpp",
             kLong,
             "f.cpp(77) : atlTraceGeneral: " + std::string(1023 - 29, 'x')},
        Case{"PrefixFillsWholeBuffer",
             {true, true},
             kLongFile.c_str(),
             "msg",
             std::string(1023, 'f')},
        Case{"PercentSignInArgument",
             {},
             "f.cpp",
             "open file error! - /tmp/100%s.yuv\n",
             "open file error! - /tmp/100%s.yuv\n"}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(TraceCompose, WideFormatTakesItsOwnArguments) {
    EXPECT_EQ(Wide({}, "f.cpp", 1, L"========SDL VIDEORESIZE EVENT START"),
              L"========SDL VIDEORESIZE EVENT START");
    EXPECT_EQ(Wide({}, "f.cpp", 1, L"%d-%ls", 42, L"\u5b8b\u4f53"), L"42-\u5b8b\u4f53");
}

} // namespace
