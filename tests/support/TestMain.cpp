// The main of the test programs that run the viewer: GoogleTest's, with the
// viewer's toolkit warnings failing the test whose session gave them.
#include "ViewerSession.h"

#include <gtest/gtest.h>

namespace {

void FailRunningTest(const std::string& warnings) {
    // A session that ends outside any test (a static one) has none to fail.
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
        ADD_FAILURE() << "the toolkit's warnings on the viewer's standard error:\n" << warnings;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::SetViewerWarningsHandler(FailRunningTest);
    return RUN_ALL_TESTS();
}
