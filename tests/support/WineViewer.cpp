#include "WineViewer.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {
namespace {

// Pure black within a little: what SDL clears its surface to.
bool IsBlack(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) < 8 && ((rgb >> 8) & 0xFF) < 8 && (rgb & 0xFF) < 8;
}

// Where the main dialog's template puts the host control, in dialog units.
constexpr int kHostX = 19;
constexpr int kHostY = 16;
constexpr int kHostHeight = 73;
// The left edge of the buttons, and a row that crosses the Cancel button.
constexpr int kButtonsX = 285;
constexpr int kButtonsY = 33;
// Wider than any black run of a text glyph or a frame line.
constexpr int kShortestHostRun = 100;

// The file dialog's title in Wine's English and Chinese.
const char* const kFileDialogTitles[] = {"Open", "打开"};

std::string MakeTraceFolder() {
    char pattern[] = "/tmp/quorvel-wine-XXXXXX";
    return mkdtemp(pattern) ? pattern : "/tmp";
}

std::vector<std::string> WithTmpDir(std::vector<std::string> env, const std::string& folder) {
    env.push_back("TMPDIR=" + folder);
    return env;
}

} // namespace

std::string WinePath(const std::string& path) {
    std::string windows = "Z:" + path;
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    return windows;
}

WineViewer::WineViewer(const std::vector<std::string>& command, const std::vector<std::string>& env)
    : tracePath_(MakeTraceFolder() + "/trace"),
      process_(command, WithTmpDir(env, std::filesystem::path(tracePath_).parent_path().string()),
               tracePath_) {}

WineViewer::~WineViewer() {
    const std::filesystem::path folder = std::filesystem::path(tracePath_).parent_path();
    if (!process_.Wait(0ms)) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
            if (std::filesystem::exists(entry.path() / "system.reg"))
                // Wine keeps its server's socket under TMPDIR too.
                Process({"wineserver", "-k"},
                        {"WINEPREFIX=" + entry.path().string(), "TMPDIR=" + folder.string()})
                    .Wait(10s);
        if (!process_.Wait(20s))
            process_.Kill();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

unsigned long WineViewer::WaitForWindow(const std::string& name,
                                        std::chrono::milliseconds timeout) {
    // Looked for again and again: Wine names and maps its windows in
    // an order the window watch does not always see the end of.
    unsigned long window = 0;
    WaitUntil([&] { return (window = FindWindowByName(name, 0ms)) != 0; }, timeout);
    return window;
}

bool WineViewer::WaitForDialog(std::chrono::milliseconds timeout) {
    WaitUntil(
        [&] { return (dialog_ = FindWindowByName("Quorvel", 0ms)) != 0 || process_.Wait(0ms); },
        timeout);
    if (!dialog_)
        return false;
    // The host is the widest black area of the dialog, once SDL has
    // cleared it.
    return WaitUntil(
        [&] {
            auto geometry = GeometryOf(dialog_);
            if (!geometry)
                return false;
            dialogGeometry_ = *geometry;
            const auto pixels =
                PixelsOf(geometry->x, geometry->y, geometry->width, geometry->height);
            if (pixels.empty())
                return false;
            const int width = geometry->width;
            for (int y = 0; y < geometry->height; ++y) {
                int run = 0;
                for (int x = 0; x <= width; ++x) {
                    if (x < width && IsBlack(pixels[static_cast<std::size_t>(y * width + x)])) {
                        ++run;
                        continue;
                    }
                    if (run >= kShortestHostRun) {
                        const int left = x - run;
                        const int middle = left + run / 2;
                        int bottom = y;
                        while (bottom < geometry->height &&
                               IsBlack(pixels[static_cast<std::size_t>(bottom * width + middle)]))
                            ++bottom;
                        host_ = WindowGeometry{
                            geometry->x + left, geometry->y + y, run, bottom - y, 0, 0, true};
                        // At a high DPI the host is wider than the frame SDL
                        // clears: the left edge of the button beside it
                        // tells the dialog unit instead.
                        pixelsPerY_ = static_cast<double>(host_.height) / kHostHeight;
                        const int row = y + static_cast<int>((kButtonsY - kHostY) * pixelsPerY_);
                        if (row >= geometry->height)
                            return false;
                        const std::uint32_t face = MostCommonColour(pixels);
                        int edge = x;
                        while (edge < width &&
                               pixels[static_cast<std::size_t>(row * width + edge)] == face)
                            ++edge;
                        pixelsPerX_ = static_cast<double>(edge - left) / (kButtonsX - kHostX);
                        return edge < width;
                    }
                    run = 0;
                }
            }
            return false;
        },
        timeout);
}

std::vector<std::uint32_t> WineViewer::HostPixels() const {
    return PixelsOf(host_.x, host_.y, host_.width, host_.height);
}

std::pair<int, int> WineViewer::DialogPoint(int dluX, int dluY) const {
    return {host_.x + static_cast<int>((dluX - kHostX) * pixelsPerX_),
            host_.y + static_cast<int>((dluY - kHostY) * pixelsPerY_)};
}

void WineViewer::KeyTo(const std::string& keys, unsigned long window) {
    const auto geometry = GeometryOf(window ? window : dialog_);
    if (geometry)
        Xdotool({"mousemove", std::to_string(geometry->x + geometry->width / 2),
                 std::to_string(geometry->y + geometry->height / 2)});
    Xdotool({"key", keys});
}

unsigned long WineViewer::OpenFileDialog(std::chrono::milliseconds timeout) {
    KeyTo("Return");
    fileDialog_ = 0;
    WaitUntil(
        [&] {
            for (const char* title : kFileDialogTitles)
                if ((fileDialog_ = FindWindowByName(title, 0ms)) != 0)
                    return true;
            return false;
        },
        timeout);
    return fileDialog_;
}

bool WineViewer::ChooseFile(const std::string& windowsPath) {
    return ConfirmInFileDialog(windowsPath, {});
}

bool WineViewer::ChooseFirstEntries(const std::string& windowsFolder, int levels) {
    // The list comes before the file name box in the dialog's tab order;
    // Home selects its first entry, Return enters or chooses it.
    std::vector<std::string> keys{"shift+Tab"};
    for (int level = 0; level < levels; ++level)
        keys.insert(keys.end(), {"Home", "Return"});
    return ConfirmInFileDialog(windowsFolder, keys);
}

bool WineViewer::ConfirmInFileDialog(const std::string& typed,
                                     const std::vector<std::string>& thenKeys) {
    if (!fileDialog_)
        return false;
    const auto geometry = GeometryOf(fileDialog_);
    if (!geometry)
        return false;
    // Keys typed before the dialog takes events would be lost: its answer
    // to a ping says it does.
    if (!watch_.Ping(fileDialog_, kStepBound))
        return false;
    // The file name box has the focus; the pointer stays over the dialog.
    Xdotool({"mousemove", std::to_string(geometry->x + geometry->width / 2),
             std::to_string(geometry->y + geometry->height / 2)});
    Xdotool({"type", "--delay", "2", typed});
    Xdotool({"key", "Return"});
    for (const std::string& key : thenKeys)
        Xdotool({"key", key});
    const bool gone = WaitUntil(
        [&] {
            for (const char* title : kFileDialogTitles)
                if (FindWindowByName(title, 0ms) == fileDialog_)
                    return false;
            return true;
        },
        kStepBound);
    fileDialog_ = 0;
    return gone || GaveUp("the file dialog going after its name was typed", kStepBound);
}

std::string WineViewer::Trace() const {
    std::ifstream file(tracePath_);
    std::string trace;
    std::string line;
    while (std::getline(file, line))
        if (line.rfind("wine:", 0) != 0)
            trace += line + "\n";
    return trace;
}

bool WineViewer::WaitForTrace(const std::string& text, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return Trace().find(text) != std::string::npos; }, timeout);
}

} // namespace testsupport
