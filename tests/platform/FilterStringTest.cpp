// The class library's filter string and the default extension, as any
// backend's file dialog receives them from the core.
#include "FilterString.h"

#include <gtest/gtest.h>

namespace {

using platform::core::ParseFilterString;
using platform::core::SplitPatterns;
using platform::core::WithDefaultExtension;

// A description counts only with a pattern after it, and an empty description yields no entry. The
// closing bars may be missing: "no end|*.x" still gives its pair. Null and empty strings both give
// an empty list.
TEST(FilterString, EntriesUpToTheClosingBars) {
    struct Case {
        const wchar_t* filter;
        std::vector<std::pair<std::wstring, std::wstring>> entries;
    } cases[] = {
        {L"yuv files(*.yuv)|*.yuv||", {{L"yuv files(*.yuv)", L"*.yuv"}}},
        {L"yuv|*.yuv|all|*.a;*.b||", {{L"yuv", L"*.yuv"}, {L"all", L"*.a;*.b"}}},
        {L"no end|*.x", {{L"no end", L"*.x"}}},
        {L"description only", {}},
        {L"|*.yuv||", {}},
        {L"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        const auto filters = ParseFilterString(c.filter);
        ASSERT_EQ(filters.size(), c.entries.size()) << (c.filter ? c.filter : L"(null)");
        for (std::size_t i = 0; i < filters.size(); ++i) {
            EXPECT_EQ(filters[i].description, c.entries[i].first);
            EXPECT_EQ(filters[i].patterns, c.entries[i].second);
        }
    }
}

// ";*.a;;" has three empty pieces around its one pattern, and all three are dropped.
TEST(FilterString, PatternsSplitAtSemicolonsWithoutEmptyOnes) {
    EXPECT_EQ(SplitPatterns(L"*.a;*.b"), (std::vector<std::wstring>{L"*.a", L"*.b"}));
    EXPECT_EQ(SplitPatterns(L";*.a;;"), (std::vector<std::wstring>{L"*.a"}));
    EXPECT_TRUE(SplitPatterns(L"").empty());
}

// Only a dot in the last path component counts, so the one in "v1.0" doesn't stop ".yuv" from
// being added. An empty default adds no dot either.
TEST(FilterString, DefaultExtensionOnlyWhereTheNameHasNone) {
    EXPECT_EQ(WithDefaultExtension(L"/tmp/clip", L"yuv"), L"/tmp/clip.yuv");
    EXPECT_EQ(WithDefaultExtension(L"/tmp/clip.y4m", L"yuv"), L"/tmp/clip.y4m");
    EXPECT_EQ(WithDefaultExtension(L"/tmp/v1.0/clip", L"yuv"), L"/tmp/v1.0/clip.yuv");
    EXPECT_EQ(WithDefaultExtension(L"/tmp/clip", L""), L"/tmp/clip");
}

} // namespace
