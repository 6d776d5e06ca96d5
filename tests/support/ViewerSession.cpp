#include "ViewerSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace testsupport {
namespace {

// A fresh folder; the toolkit keeps its recently-used list under $HOME.
std::string MakeHome() {
    char path[] = "/tmp/quorvel-viewer-XXXXXX";
    return mkdtemp(path) ? path : "/tmp";
}

std::vector<std::string> SessionEnv(const std::string& home, const std::vector<std::string>& env) {
    std::vector<std::string> all{"HOME=" + home, "XDG_DATA_HOME=" + home + "/data",
                                 "XDG_CONFIG_HOME=" + home + "/config",
                                 "XDG_CACHE_HOME=" + home + "/cache"};
    all.insert(all.end(), env.begin(), env.end());
    return all;
}

// Warnings the file chooser itself gives; every other one fails a test. The
// whole-run test of the toolkit's warnings allows none at all. The first has
// not been seen since; the others come now and then from the toolkit's
// chooser cancelled soon after a folder's name opened that folder in it: it
// goes on to touch its list and that list's selection after they are gone.
constexpr std::string_view kKnownWarnings[] = {
    "gtk_tree_model_get_iter_first: assertion",
    "gtk_tree_view_get_selection: assertion 'GTK_IS_TREE_VIEW (tree_view)' failed",
    "gtk_tree_view_get_model: assertion 'GTK_IS_TREE_VIEW (tree_view)' failed",
    "gtk_tree_selection_unselect_all: assertion 'GTK_IS_TREE_SELECTION (selection)' failed",
    "gtk_tree_selection_get_mode: assertion 'GTK_IS_TREE_SELECTION (selection)' failed",
    "gtk_tree_selection_get_selected: assertion 'GTK_IS_TREE_SELECTION (selection)' failed",
};

std::string UnknownWarnings(const std::string& warnings) {
    std::istringstream lines(warnings);
    std::string unknown;
    for (std::string line; std::getline(lines, line);)
        if (std::none_of(
                std::begin(kKnownWarnings), std::end(kKnownWarnings),
                [&](std::string_view known) { return line.find(known) != std::string::npos; }))
            unknown += line + "\n";
    return unknown;
}

std::vector<std::string> CommandLine(const std::string& executable,
                                     const std::vector<std::string>& args) {
    std::vector<std::string> argv{executable};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

void PrintWarnings(const std::string& warnings) {
    std::fprintf(stderr, "the toolkit's warnings on the viewer's standard error:\n%s",
                 warnings.c_str());
}

ViewerWarningsHandler g_warningsHandler = PrintWarnings;

} // namespace

void SetViewerWarningsHandler(ViewerWarningsHandler handler) {
    g_warningsHandler = handler ? handler : PrintWarnings;
}

bool WindowShown(const std::string& name) {
    return FindWindowByName(name, 0ms) != 0;
}

ViewerSession::ViewerSession(const std::string& executable, const std::vector<std::string>& env,
                             const std::vector<std::string>& args, const std::vector<int>& closed)
    : home_(MakeHome()), tracePath_(home_ + "/stderr"),
      process_(CommandLine(executable, args), Process::Options{.env = SessionEnv(home_, env),
                                                               .stderrPath = tracePath_,
                                                               .closed = closed}) {}

ViewerSession::~ViewerSession() {
    process_.Kill();
    process_.Wait(5s);
    // Every run of the viewer in a test: its standard error carries its own
    // lines only.
    if (const std::string warnings = UnknownWarnings(ToolkitWarnings()); !warnings.empty())
        g_warningsHandler(warnings);
    std::error_code ignored;
    if (home_ != "/tmp")
        std::filesystem::remove_all(home_, ignored);
}

bool ViewerSession::WaitForDialog(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
    };
    if (dialog_ == 0) {
        dialogMap_ = watch_.WaitForMap("Quorvel", timeout);
        dialog_ = dialogMap_.window;
    }
    if (dialog_ == 0)
        return GaveUp("the dialog did not map", timeout);
    // The controls' windows are mapped a little after the dialog's.
    watch_.Follow(dialog_);
    const bool built = watch_.Until(
        [&] {
            long largest = 0;
            int shown = 0;
            for (unsigned long child : ChildrenOf(dialog_)) {
                auto geometry = GeometryOf(child);
                if (!geometry || !geometry->viewable || geometry->width * geometry->height < 100)
                    continue;
                ++shown;
                const long area = static_cast<long>(geometry->width) * geometry->height;
                if (area > largest) {
                    largest = area;
                    host_ = *geometry;
                }
            }
            // Setting the icon is the last step of the dialog's set-up.
            return shown >= 3 && !CardinalProperty(dialog_, "_NET_WM_ICON").empty();
        },
        left());
    if (!built)
        return GaveUp("the dialog's controls and icon did not come", timeout);
    // Drawn: the caption and the controls' labels are there, each window
    // holding more than the one colour it has before its first paint.
    const auto dialog = GeometryOf(dialog_);
    if (!dialog)
        return false;
    std::vector<WindowGeometry> parts;
    for (unsigned long child : ChildrenOf(dialog_)) {
        const auto geometry = GeometryOf(child);
        if (geometry && geometry->viewable)
            parts.push_back(*geometry);
    }
    // Window-relative rectangles of the controls' windows, and whether the
    // dialog's pixels in one hold more than one colour (outside all of them
    // when `part` is null: the dialog's own paint).
    for (WindowGeometry& part : parts) {
        part.x -= dialog->x;
        part.y -= dialog->y;
    }
    const auto inside = [](const WindowGeometry& g, int x, int y) {
        return x >= g.x && x < g.x + g.width && y >= g.y && y < g.y + g.height;
    };
    const auto varied = [&](const std::vector<std::uint32_t>& held, const WindowGeometry* part) {
        std::optional<std::uint32_t> first;
        for (int y = 0; y < dialog->height; ++y)
            for (int x = 0; x < dialog->width; ++x) {
                const bool counts =
                    part ? inside(*part, x, y)
                         : std::none_of(parts.begin(), parts.end(),
                                        [&](const WindowGeometry& g) { return inside(g, x, y); });
                if (!counts)
                    continue;
                const std::uint32_t pixel = held[static_cast<std::size_t>(y) * dialog->width + x];
                if (first && pixel != *first)
                    return true;
                first = pixel;
            }
        return false;
    };
    const auto painted = [&](const std::vector<std::uint32_t>& held) {
        if (held.size() != static_cast<std::size_t>(dialog->width) * dialog->height ||
            !varied(held, nullptr))
            return false;
        // The host control is black throughout, and small windows hold no
        // label.
        return std::all_of(parts.begin(), parts.end(), [&](const WindowGeometry& part) {
            const bool host = part.x + dialog->x == host_.x && part.y + dialog->y == host_.y &&
                              part.width == host_.width && part.height == host_.height;
            return host || part.width * part.height < 100 || varied(held, &part);
        });
    };
    return !DrawnPixels(dialog_, left(), painted, [&] { return watch_.Ping(dialog_, left()); })
                .empty() ||
           GaveUp("the dialog was not seen drawn", timeout);
}

bool ViewerSession::Answers(std::chrono::milliseconds timeout) {
    return watch_.Ping(dialog_, timeout);
}

std::vector<std::uint32_t> ViewerSession::HostPixels() const {
    return PixelsOf(host_.x, host_.y, host_.width, host_.height);
}

std::vector<std::uint32_t> ViewerSession::HostPixelsHeld() const {
    const auto dialog = GeometryOf(dialog_);
    const auto held = PixelsOfWindow(dialog_);
    const int left = host_.x - (dialog ? dialog->x : 0);
    const int top = host_.y - (dialog ? dialog->y : 0);
    if (!dialog || held.size() != static_cast<std::size_t>(dialog->width) * dialog->height ||
        left < 0 || top < 0 || left + host_.width > dialog->width ||
        top + host_.height > dialog->height)
        return {};
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(host_.width) * host_.height);
    for (int row = 0; row < host_.height; ++row) {
        const auto start = held.begin() + static_cast<long>(top + row) * dialog->width + left;
        pixels.insert(pixels.end(), start, start + host_.width);
    }
    return pixels;
}

void ViewerSession::KeyToDialog(const std::string& keys) {
    Focus(dialog_);
    Key(keys);
}

unsigned long ViewerSession::OpenFileChooser(std::chrono::milliseconds timeout) {
    KeyToDialog("Return");
    chooser_ = watch_.WaitForMap(kFileChooserTitle, timeout).window;
    if (chooser_ == 0)
        return GaveUp("no file chooser mapped after Enter", timeout);
    // It takes keys once it has the focus; its answer to a ping says the
    // focus has reached it, and the keys come after.
    Focus(chooser_, timeout);
    if (!ChooserAnswers(timeout)) {
        chooser_ = 0;
        return GaveUp("the file chooser did not answer a ping", timeout);
    }
    return chooser_;
}

bool ViewerSession::PasteIntoChooser(const std::string& path, std::chrono::milliseconds timeout) {
    // The chooser may have come up by a key that waited in the queue.
    chooser_ = FindWindowByName(kFileChooserTitle, 0ms);
    if (chooser_ == 0)
        return GaveUp("no file chooser to paste into", timeout);
    if (!SetClipboard(path))
        return GaveUp("the clipboard could not be set", timeout);
    // Pasted, not typed: typing races with the entry's inline completion.
    // The entry comes up inside the toolkit, where no X event tells; the
    // answer to a ping after each key says it was handled.
    for (const char* keys : {"ctrl+l", "ctrl+a", "ctrl+v"}) {
        Key(keys);
        if (!ChooserAnswers(timeout))
            return GaveUp("the file chooser did not answer after a key", timeout);
    }
    return ChooserEntryComesToHold(path, timeout);
}

bool ViewerSession::ChooserEntryComesToHold(const std::string& path,
                                            std::chrono::milliseconds timeout) {
    // A paste lands once the clipboard's owner has answered the viewer. A
    // folder's name may have been completed with its slash.
    std::string held;
    const auto holds = [&] {
        held = EntryText(timeout);
        return held == path || held == path + "/";
    };
    return WaitUntil(holds, timeout) ||
           GaveUp("the chooser's entry did not come to hold the path (it held \"" + held + "\")",
                  timeout);
}

std::string ViewerSession::EntryText(std::chrono::milliseconds timeout) {
    // All of the entry's text selected is the primary selection.
    Key("ctrl+a");
    return ChooserAnswers(timeout) ? SelectionText("PRIMARY") : std::string();
}

bool ViewerSession::ConfirmChooser(std::chrono::milliseconds timeout) {
    if (chooser_ == 0)
        return GaveUp("no file chooser to confirm", timeout);
    Key("Return");
    return ChooserGone(timeout) || GaveUp("the file chooser stayed after Enter", timeout);
}

bool ViewerSession::ChooserAnswers(std::chrono::milliseconds timeout) {
    return watch_.Ping(chooser_, timeout);
}

bool ViewerSession::ChooserGone(std::chrono::milliseconds timeout) {
    return watch_.Until([] { return !WindowShown(kFileChooserTitle); }, timeout);
}

bool ViewerSession::CancelFileChooser(std::chrono::milliseconds timeout) {
    if (chooser_ == 0)
        return GaveUp("no file chooser to cancel", timeout);
    const auto shown = [] { return WindowShown(kFileChooserTitle); };
    // The first Escape may only close the location entry; another one must
    // not come after the chooser has gone, where it would reach the main
    // dialog. Escape closes the chooser from an idle callback, which the
    // toolkit runs before it takes the second of two pings sent in turn: a
    // chooser still up after both answers has taken the key and stays.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Key("Escape");
        for (int ping = 0; ping < 2 && shown(); ++ping) {
            const long serial = watch_.SendPing(chooser_);
            if (!watch_.Until([&] { return !shown() || watch_.Answered(serial); }, timeout))
                return GaveUp("the file chooser answering after Escape", timeout);
        }
        if (!shown())
            return true;
    }
    return GaveUp("the file chooser going after three Escapes", timeout);
}

namespace {

// The "Domain-LEVEL" of one of GLib's records if one begins at `pos`:
// "(prog:pid): Domain-LEVEL **: time: message\n"; empty if none does.
std::string_view ToolkitRecordAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '(')
        return {};
    const std::size_t close = text.find("): ", pos);
    if (close == std::string_view::npos)
        return {};
    const std::string_view source = text.substr(pos + 1, close - pos - 1);
    const std::size_t colon = source.rfind(':');
    if (colon == 0 || colon == std::string_view::npos || colon + 1 == source.size() ||
        source.find_first_of("():\n") < colon ||
        source.find_first_not_of("0123456789", colon + 1) != std::string_view::npos)
        return {};
    const std::size_t stars = text.find(" **: ", close + 3);
    if (stars == std::string_view::npos)
        return {};
    const std::string_view domainLevel = text.substr(close + 3, stars - close - 3);
    if (domainLevel.find_first_of(" \n") != std::string_view::npos)
        return {};
    for (std::string_view level : {"-CRITICAL", "-WARNING", "-Message", "-INFO", "-DEBUG"})
        if (domainLevel.size() > level.size() && domainLevel.ends_with(level))
            return domainLevel;
    return {};
}

// A warning or a critical of the toolkit's own libraries.
bool ToolkitWarning(std::string_view domainLevel) {
    const bool toolkit = domainLevel.starts_with("Gtk-") || domainLevel.starts_with("Gdk-") ||
                         domainLevel.starts_with("GLib-");
    return toolkit && (domainLevel.ends_with("-WARNING") || domainLevel.ends_with("-CRITICAL"));
}

struct SplitTrace {
    std::string kept;    // the program's own lines
    std::string records; // the toolkit's warnings and criticals, one a line
};

SplitTrace Split(const std::string& text) {
    // GLib writes its records with a line feed before them; both go.
    SplitTrace split;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = text[pos] == '\n' ? pos + 1 : pos;
        if (const std::string_view domainLevel = ToolkitRecordAt(text, start);
            !domainLevel.empty()) {
            const std::size_t end = text.find('\n', start);
            if (end != std::string::npos) {
                if (ToolkitWarning(domainLevel))
                    split.records.append(text, start, end + 1 - start);
                pos = end + 1;
                continue;
            }
        }
        split.kept += text[pos++];
    }
    return split;
}

} // namespace

std::string ViewerSession::RawTrace() const {
    std::ifstream file(tracePath_, std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

std::string ViewerSession::Trace() const {
    return Split(RawTrace()).kept;
}

std::string ViewerSession::ToolkitWarnings() const {
    return Split(RawTrace()).records;
}

} // namespace testsupport
