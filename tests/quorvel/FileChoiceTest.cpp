// What the viewer does with the file the user picks in the file chooser:
// nothing when the choice is cancelled, exit status 1 when the file cannot
// be opened, long and Chinese paths.
#include "PrivateLocale.h"
#include "ViewerFixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testsupport::WaitUntil;

const std::string kStartTrace = "pitches:352, 176, 176\n";

// A copy of `source` whose whole path is `length` bytes long, in folders
// under `base`.
std::string CopyWithPathLength(const std::string& source, const std::string& base,
                               std::size_t length) {
    const std::string name = "/clip.yuv";
    std::string folder = base;
    while (folder.size() + 1 + name.size() < length) {
        const std::size_t room = length - name.size() - folder.size() - 1;
        folder += "/" + std::string(std::min<std::size_t>(room, 200), 'd');
    }
    std::filesystem::create_directories(folder);
    std::string path = folder + name;
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

// Counts the opens of one file.
class OpenWatch {
  public:
    explicit OpenWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ >= 0)
            inotify_add_watch(fd_, path.c_str(), IN_OPEN);
    }
    ~OpenWatch() {
        if (fd_ >= 0)
            close(fd_);
    }
    // Opens since the last call.
    int Opens() const {
        alignas(inotify_event) char buffer[4096];
        int opens = 0;
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                opens += (event->mask & IN_OPEN) != 0;
                p += sizeof(inotify_event) + event->len;
            }
        return opens;
    }

  private:
    int fd_;
};

class FileChoice : public ViewerTest {
  protected:
    // The viewer takes the folder it is started in as its own.
    static std::unique_ptr<testsupport::ViewerSession>
    StartViewerIn(const std::filesystem::path& folder) {
        const std::filesystem::path testFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        auto viewer = StartViewer();
        std::filesystem::current_path(testFolder);
        return viewer;
    }
};

// The chooser lists a "*.yuv" file by the name it has on disk, even one
// that is not valid UTF-8 (the toolkit shows it as "(invalid encoding)"),
// and plays it; a file of another kind stays out of the list. In a folder
// of its own the chooser selects the first file it lists once the folder
// is read, so Enter chooses it.
TEST_F(FileChoice, ListsAndPlaysAYuvFileWhoseNameIsNotUtf8) {
    namespace fs = std::filesystem;
    const fs::path folder = Scratch() / "names";
    fs::create_directories(folder);
    const fs::path clip = folder / "caf\xe9.yuv";
    fs::copy_file(ShortClip(), clip, fs::copy_options::overwrite_existing);
    fs::copy_file(FirstClip(), folder / "a.bin", fs::copy_options::overwrite_existing);

    auto viewer = StartViewerIn(folder);
    ASSERT_TRUE(viewer->WaitForDialog());
    const unsigned long chooser = viewer->OpenFileChooser();
    ASSERT_NE(chooser, 0u);
    // The row of the one file listed, selected: the theme's selection colour.
    constexpr std::uint32_t kSelection = 0x3584e4;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto held = testsupport::PixelsOfWindow(chooser);
            return std::count(held.begin(), held.end(), kSelection) > 100;
        },
        testsupport::kStepBound));
    testsupport::Key("Return");
    ASSERT_TRUE(
        testsupport::WaitForNoWindowNamed(testsupport::kFileChooserTitle, testsupport::kStepBound));
    EXPECT_TRUE(ShowsOneOf(*viewer, ShortClipFrames())) << viewer->Trace();
    PictureAfterPlayback(*viewer);
    viewer->KeyToDialog("Escape");
    EXPECT_EQ(viewer->Wait(testsupport::kStepBound), 0);
}

// As the platform's own chooser does, it opens in the folder the viewer was
// started in, and then in that of the last file chosen: a name typed
// without its folder is looked for there.
TEST_F(FileChoice, OpensInTheStartFolderThenInTheLastChosenFilesFolder) {
    namespace fs = std::filesystem;
    const fs::path startedIn = Scratch() / "started in";
    const fs::path elsewhere = Scratch() / "elsewhere";
    fs::create_directories(startedIn);
    fs::create_directories(elsewhere);
    fs::copy_file(ShortClip(), startedIn / "here.yuv", fs::copy_options::overwrite_existing);
    fs::copy_file(FirstClip(), elsewhere / "there.yuv", fs::copy_options::overwrite_existing);
    fs::copy_file(SecondClip(), elsewhere / "next.yuv", fs::copy_options::overwrite_existing);

    auto viewer = StartViewerIn(startedIn);
    ASSERT_TRUE(viewer->WaitForDialog());

    ASSERT_TRUE(viewer->Play("here.yuv"));
    EXPECT_TRUE(ShowsOneOf(*viewer, ShortClipFrames())) << viewer->Trace();
    PictureAfterPlayback(*viewer);
    ASSERT_TRUE(viewer->Play((elsewhere / "there.yuv").string()));
    EXPECT_TRUE(ShowsOneOf(*viewer, FirstClipFrames())) << viewer->Trace();
    const auto last = PictureAfterPlayback(*viewer);
    ASSERT_TRUE(viewer->Play("next.yuv"));
    EXPECT_TRUE(ShowsAnotherOneOf(*viewer, SecondClipFrames(), last)) << viewer->Trace();
    PictureAfterPlayback(*viewer);
    EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
    viewer->KeyToDialog("Escape");
    EXPECT_EQ(viewer->Wait(5s), 0);
}

TEST_F(FileChoice, CancelPlaysNothingTracesNothingAndLeavesTheDialogAsItWas) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    // The chooser covers the whole dialog; what it uncovers of the host
    // must be what SDL drew there, not the chooser's remains. (The OK
    // button may now show its keyboard focus.)
    const auto before = viewer->HostPixels();
    ASSERT_NE(viewer->OpenFileChooser(), 0u);
    ASSERT_TRUE(viewer->CancelFileChooser());
    EXPECT_TRUE(WaitUntil([&] { return viewer->HostPixels() == before; }, testsupport::kStepBound));
    EXPECT_EQ(viewer->Trace(), kStartTrace);
    EXPECT_FALSE(viewer->Wait(0ms));
}

// Keys that come before the chooser's next frame (from a fast typist, or
// while a compositing manager holds frames back) reach the location entry
// that Ctrl+L brings up: sent in one request, the toolkit takes them in one
// batch, before the frame that would realize the entry.
TEST_F(FileChoice, KeysRightAfterCtrlLReachTheLocationEntry) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    ASSERT_NE(viewer->OpenFileChooser(), 0u);
    ASSERT_TRUE(testsupport::SetClipboard(ShortClip()));
    ASSERT_EQ(testsupport::Xdotool({"key", "--clearmodifiers", "--delay", "0", "ctrl+l", "ctrl+v"}),
              0);
    ASSERT_TRUE(viewer->ChooserEntryComesToHold(ShortClip()));
    ASSERT_TRUE(viewer->ConfirmChooser());
    EXPECT_TRUE(ShowsOneOf(*viewer, ShortClipFrames()));
}

TEST_F(FileChoice, APathThatCannotBeOpenedEndsTheViewerWithStatus1AndItsLine) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const std::string path = Scratch() / "no such clip.yuv";
    ASSERT_TRUE(viewer->Play(path));
    EXPECT_EQ(viewer->Wait(testsupport::kStepBound), 1);
    EXPECT_EQ(viewer->Trace(), kStartTrace + "open file error! - " + path + "\n");
}

TEST_F(FileChoice, AChineseNameInAChineseFolderPlaysWhateverTheLocale) {
    const std::string folder = Scratch() / "测试视频";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/前景运动.yuv";
    std::filesystem::copy_file(ShortClip(), path,
                               std::filesystem::copy_options::overwrite_existing);

    // A private build of the Chinese locale where the system has none.
    const auto chinese = testsupport::PrivateLocaleEnv("zh_CN", Scratch() / "locale");
    struct Case {
        const char* name;
        std::vector<std::string> env;
    } cases[] = {
        {"no locale set", {"LANG", "LC_ALL", "LC_CTYPE", "LANGUAGE"}},
        {"zh_CN.UTF-8", chinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto viewer = StartViewer(c.env);
        ASSERT_TRUE(viewer->WaitForDialog());
        ASSERT_TRUE(viewer->Play(path));
        EXPECT_TRUE(ShowsOneOf(*viewer, ShortClipFrames()));
        EXPECT_FALSE(viewer->Wait(0ms));
        EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
    }
}

TEST_F(FileChoice, A259BytePathPlaysA300BytePathIsDeclinedUnopened) {
    const std::string fits = CopyWithPathLength(ShortClip(), Scratch() / "fits", 259);
    const std::string tooLong = CopyWithPathLength(SecondClip(), Scratch() / "long", 300);
    ASSERT_EQ(fits.size(), 259u);
    ASSERT_EQ(tooLong.size(), 300u);

    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const auto& host = viewer->Host();
    // The chooser itself looks into the file it is given; only what comes
    // after the choice counts.
    // `handled` tells when the viewer has done what it does with the choice.
    auto opensAfterChoosing = [&](const std::string& path, const std::function<bool()>& handled) {
        const OpenWatch watch(path);
        if (!viewer->OpenFileChooser() || !viewer->PasteIntoChooser(path))
            return -1;
        if (!viewer->Answers())
            return -1;
        watch.Opens();
        if (!viewer->ConfirmChooser())
            return -1;
        WaitUntil(handled, testsupport::kStepBound);
        // A playback holds the viewer's loop to its end.
        if (!viewer->Answers())
            return -1;
        return watch.Opens();
    };

    const std::string declined = kStartTrace + "path too long to open - " + tooLong + "\n";
    EXPECT_EQ(opensAfterChoosing(tooLong, [&] { return viewer->Trace() == declined; }), 0);
    EXPECT_TRUE(WaitUntil([&] { return viewer->Trace() == declined; }, testsupport::kStepBound))
        << viewer->Trace();
    EXPECT_GT(
        testclips::BestMatch(viewer->HostPixels(), host.width, host.height, SecondClipFrames())
            .difference,
        kPixelTolerance);
    EXPECT_FALSE(viewer->Wait(0ms));

    EXPECT_EQ(opensAfterChoosing(fits, [&] { return ShowsOneOf(*viewer, ShortClipFrames(), 0ms); }),
              1);
    EXPECT_TRUE(ShowsOneOf(*viewer, ShortClipFrames()));
    // Then only the event pump's lines.
    EXPECT_TRUE(viewer->Trace().starts_with(declined));
    EXPECT_EQ(viewer->Trace().find("error", declined.size()), std::string::npos);
    EXPECT_FALSE(viewer->Wait(0ms));
}

} // namespace
