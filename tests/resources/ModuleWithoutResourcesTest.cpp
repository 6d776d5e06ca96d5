// A program that does not link quorvel_rsrc carries no resources.
#include "platform/Resources.h"

#include <gtest/gtest.h>

TEST(ModuleWithoutResources, IsAnEmptyTable) {
    const auto& table = platform::res::ResourceTable::Module();
    EXPECT_TRUE(table.Entries().empty());
    EXPECT_EQ(table.Find(platform::res::kTypeDialog, 100), nullptr);
    EXPECT_FALSE(platform::res::LoadString(table, 101));
}
