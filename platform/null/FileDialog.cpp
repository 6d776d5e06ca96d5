// The file dialog: answered by the script, its request kept for the test.
#include "Backend.h"
#include "NullBackend.h"

namespace platform::backend {
namespace {

std::optional<std::wstring> g_answer;
FileDialogRequest g_lastRequest;

} // namespace

void AnswerNextFileDialog(std::optional<std::wstring> path) {
    g_answer = std::move(path);
}

const FileDialogRequest& LastFileDialogRequest() {
    return g_lastRequest;
}

std::optional<std::wstring> RunFileDialog(const FileDialogRequest& request) {
    g_lastRequest = request;
    std::optional<std::wstring> answer = std::move(g_answer);
    g_answer.reset();
    return answer;
}

} // namespace platform::backend
