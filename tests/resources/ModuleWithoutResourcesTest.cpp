// A program that does not link quorvel_rsrc carries no resources.
#include "ModuleResources.h"
#include "resources/Resources.h"

#include <gtest/gtest.h>

TEST(ModuleWithoutResources, IsAnEmptyTable) {
    const auto& table = platform::core::ModuleResources();
    EXPECT_TRUE(table.Entries().empty());
    EXPECT_EQ(table.Find(platform::res::kTypeDialog, 100), nullptr);
    EXPECT_FALSE(platform::res::ReadString(table, 101));
}
