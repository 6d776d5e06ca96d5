// The layer's reasons for its failures reach the program's trace, on the
// null backend: a dialog whose template is missing cannot be made. The
// trace's file-and-line prefix, which only the trace writes, shows the way
// the reason took.
#include "LayerDiagnostics.h"
#include "platform/Diagnostics.h"
#include "platform/Dialog.h"
#include "trace/TraceCallSite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kReason =
    "platform-null: cannot load dialog 4242: dialog template 4242 not found\n";

class LayerDiagnostics : public ::testing::Test {
  protected:
    void SetUp() override { ReportLayerDiagnosticsInTrace(); }
    void TearDown() override {
        trace::SetSwitches({});
        platform::SetDiagnosticSink(nullptr);
    }
};

TEST_F(LayerDiagnostics, AFailuresReasonIsATraceLine) {
    trace::SetSwitches({.fileAndLine = true});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CDialog(4242).DoModal(), -1);
    const std::string line = ::testing::internal::GetCapturedStderr();
    const std::string::size_type source = line.find("LayerDiagnostics.cpp(");
    EXPECT_NE(source, std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    ASSERT_GE(line.size(), kReason.size());
    EXPECT_EQ(line.substr(line.size() - kReason.size()), kReason);
}

// Without the trace's prefixes, standard error reads as the layer's own
// sink would have written it.
TEST_F(LayerDiagnostics, StandardErrorReadsAsBefore) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CDialog(4242).DoModal(), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), kReason);
}

} // namespace
