#include "ExecutableResources.h"

#include <gtest/gtest.h>

using namespace platform::res;

namespace {

TEST(StringTable, HoldsOnlyTheAboutMenuText) {
    const ResourceTable& table = TheExecutable().table;
    for (unsigned id = 0; id <= 0xFFFF; ++id) {
        auto text = LoadString(table, static_cast<std::uint16_t>(id));
        if (id == 101) {
            ASSERT_TRUE(text);
            EXPECT_EQ(Utf8(*text), "关于 Quorvel(&A)...");
        } else {
            EXPECT_FALSE(text) << "string " << id << ": " << Utf8(*text);
        }
    }
}

} // namespace
