// Files and circumstances the viewer has to survive: odd lengths, a
// folder, a growing file, a FIFO, a file that goes away, odd characters,
// many playbacks, a click, no usable video, signals at every stage. Each
// ends with the viewer running and usable, or with the exit status the
// viewer gives for it.
#include "ViewerFixture.h"

#include "ClientSlots.h"
#include "EndMarkedFile.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testsupport::WaitUntil;

constexpr long kLuma = testclips::kWidth * testclips::kHeight;
constexpr long kChroma = kLuma / 4;
const std::string kStartTrace = "pitches:352, 176, 176\n";

std::vector<char> ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteAll(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

// The last frame a file of `bytes` leaves on the screen, by the reading
// rules: the luma read decides whether a frame is shown, short reads keep
// what the buffers held (black before the first frame).
std::optional<std::vector<char>> LastFrameOf(const std::vector<char>& bytes) {
    std::vector<char> frame(testclips::kFrameBytes);
    std::fill(frame.begin(), frame.begin() + kLuma, 16);
    std::fill(frame.begin() + kLuma, frame.end(), static_cast<char>(128));
    std::size_t at = 0;
    bool shown = false;
    auto read = [&](long offset, long length) {
        const std::size_t n = std::min<std::size_t>(length, bytes.size() - at);
        std::copy_n(bytes.begin() + static_cast<long>(at), n, frame.begin() + offset);
        at += n;
        return n;
    };
    while (read(0, kLuma) > 0) {
        read(kLuma, kChroma);
        read(kLuma + kChroma, kChroma);
        shown = true;
    }
    if (!shown)
        return std::nullopt;
    return frame;
}

std::vector<testclips::Picture> Decoded(const std::vector<char>& frame,
                                        const std::string& scratch) {
    WriteAll(scratch, frame);
    return testclips::ReferenceFrames(scratch);
}

// The video library's overlays the viewer has made: one at its start, and
// one for each playback after the first.
std::size_t OverlaysMade(const testsupport::ViewerSession& viewer) {
    const std::string trace = viewer.Trace();
    std::size_t made = 0;
    for (std::size_t at = trace.find("pitches:"); at != std::string::npos;
         at = trace.find("pitches:", at + 1))
        ++made;
    return made;
}

// The SysV shared memory segments that `pid` made and that are still in
// use; SDL keeps its images in some while its video is up.
std::size_t SharedMemorySegmentsOf(int pid) {
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);
    std::size_t segments = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string key, shmid, perms, size;
        int creator = 0;
        fields >> key >> shmid >> perms >> size >> creator;
        segments += creator == pid;
    }
    return segments;
}

using BadInput = ViewerTest;

TEST_F(BadInput, EmptyShortAndPartialFilesPlayAsReadAndTheViewerCarriesOn) {
    const auto clip = ReadAll(FirstClip());
    auto firstBytes = [&](long n) { return std::vector<char>(clip.begin(), clip.begin() + n); };
    const long frame = testclips::kFrameBytes;
    struct Case {
        const char* name;
        std::vector<char> bytes;
    } cases[] = {
        {"empty", {}},
        {"1 byte", firstBytes(1)},
        {"2 frames and 1 byte", firstBytes(2 * frame + 1)},
        {"2 frames and part of a luma plane", firstBytes(2 * frame + 40000)},
        {"2 frames and a whole luma plane", firstBytes(2 * frame + kLuma)},
        {"2 frames, luma and part of U", firstBytes(2 * frame + kLuma + 9000)},
        {"2 frames, luma, U and part of V", firstBytes(2 * frame + kLuma + kChroma + 9000)},
        {"2 frames and all but 1 byte", firstBytes(3 * frame - 1)},
    };
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    // Each playback after the first makes the video library's overlay again,
    // and traces its pitches before it opens the file: the sign that it has
    // begun, where the picture gives none (an empty file shows nothing).
    ASSERT_TRUE(viewer->Play(ShortClip()));
    ASSERT_TRUE(ShowsOneOf(*viewer, ShortClipFrames()));
    auto before = PictureAfterPlayback(*viewer);
    std::size_t playbacks = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Scratch() / "partial.yuv";
        WriteAll(path, c.bytes);
        ASSERT_TRUE(viewer->Play(path));
        ++playbacks;
        ASSERT_TRUE(
            WaitUntil([&] { return OverlaysMade(*viewer) == playbacks; }, testsupport::kStepBound))
            << viewer->Trace();
        const auto shown = PictureAfterPlayback(*viewer);
        if (const auto last = LastFrameOf(c.bytes); !last) {
            // Nothing shown: the picture stays.
            EXPECT_EQ(shown, before);
        } else {
            const auto expected = Decoded(*last, Scratch() / "expected.yuv");
            ASSERT_EQ(expected.size(), 1u);
            EXPECT_LE(testclips::MeanDifference(shown, viewer->Host().width, viewer->Host().height,
                                                expected[0]),
                      kPixelTolerance);
        }
        EXPECT_FALSE(viewer->Wait(0ms));
        before = shown;
    }
    EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
}

// The chooser never returns a folder: Enter on a folder's path opens the
// folder in the chooser instead.
TEST_F(BadInput, AFolderIsOpenedInTheChooserNotPlayed) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const auto before = viewer->HostPixels();
    ASSERT_NE(viewer->OpenFileChooser(), 0u);
    ASSERT_TRUE(viewer->PasteIntoChooser(Scratch().path()));
    ASSERT_TRUE(viewer->Answers());
    testsupport::Key("Return");
    // Two answers in turn: the key, and what it left to do when idle, are
    // done.
    ASSERT_TRUE(viewer->Answers());
    ASSERT_TRUE(viewer->Answers());
    EXPECT_TRUE(testsupport::WindowShown(testsupport::kFileChooserTitle))
        << "the chooser shows the folder";
    ASSERT_TRUE(viewer->CancelFileChooser());
    EXPECT_EQ(viewer->Trace(), kStartTrace);
    EXPECT_TRUE(WaitUntil([&] { return viewer->HostPixels() == before; }, testsupport::kStepBound));
    ASSERT_TRUE(viewer->Play(ShortClip()));
    EXPECT_TRUE(ShowsOneOf(*viewer, ShortClipFrames()));
    EXPECT_FALSE(viewer->Wait(0ms));
}

TEST_F(BadInput, AGrowingFileIsShownToItsEndAsRead) {
    const auto clip = ReadAll(FirstClip());
    const std::string path = Scratch() / "growing.yuv";
    const long frame = testclips::kFrameBytes;
    WriteAll(path, std::vector<char>(clip.begin(), clip.begin() + 10 * frame));
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    ASSERT_TRUE(viewer->Play(path));
    // A frame every 20 ms: faster than the viewer reads them.
    std::ofstream file(path, std::ios::binary | std::ios::app);
    for (int n = 10; n < 40; ++n) {
        file.write(clip.data() + n * frame, frame);
        file.flush();
        std::this_thread::sleep_for(20ms);
    }
    file.close();
    // Only the end of the file shows its 40th frame.
    EXPECT_TRUE(ShowsOneOf(*viewer, {FirstClipFrames()[39]}, testsupport::kStepBound));
    const auto last = testclips::BestMatch(PictureAfterPlayback(*viewer), viewer->Host().width,
                                           viewer->Host().height, FirstClipFrames());
    EXPECT_EQ(last.frame, 39);
    EXPECT_LE(last.difference, kPixelTolerance);
    EXPECT_FALSE(viewer->Wait(0ms));
}

// A FIFO holds the viewer in its open, then in its first read, as long as
// no writer comes and goes: playback is synchronous. It ends the playback
// at the end of data, and signals still end the viewer meanwhile.
TEST_F(BadInput, AFifoHoldsThePlaybackUntilItsWriterLeaves) {
    const std::string fifo = Scratch() / "pipe.yuv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    {
        auto viewer = StartViewer();
        ASSERT_TRUE(viewer->WaitForDialog());
        ASSERT_TRUE(viewer->Play(fifo));
        const int writer = open(fifo.c_str(), O_WRONLY); // lets the viewer's open return
        ASSERT_GE(writer, 0);
        EXPECT_TRUE(WaitUntil([&] { return testsupport::HoldsOpen(viewer->process().Pid(), fifo); },
                              testsupport::kStepBound));
        EXPECT_FALSE(viewer->Wait(0ms));
        // Still held: Enter waits in the queue, no chooser comes up. Once
        // the key is sent, the viewer is seen waiting in its read: what it
        // did before, it did before the key.
        viewer->KeyToDialog("Return");
        EXPECT_TRUE(WaitUntil(
            [&] { return testsupport::WaitsInSystemCall(viewer->process().Pid(), SYS_read); },
            testsupport::kStepBound));
        EXPECT_EQ(testsupport::FindWindowByName(testsupport::kFileChooserTitle, 0ms), 0u);
        close(writer);
        // The end of data ends the playback; the queued Enter opens the chooser.
        EXPECT_NE(
            testsupport::FindWindowByName(testsupport::kFileChooserTitle, testsupport::kStepBound),
            0u);
        EXPECT_TRUE(viewer->ChooseFile(ShortClip()));
        EXPECT_TRUE(ShowsOneOf(*viewer, ShortClipFrames()));
        EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
    }
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    ASSERT_TRUE(viewer->Play(fifo));
    // No writer: its open waits.
    EXPECT_TRUE(WaitUntil(
        [&] { return testsupport::WaitsInSystemCall(viewer->process().Pid(), SYS_openat); },
        testsupport::kStepBound));
    viewer->process().Signal(SIGTERM);
    // The open would wait for ever.
    EXPECT_EQ(viewer->Wait(testsupport::kStepBound), -SIGTERM);
}

TEST_F(BadInput, AFileRemovedBetweenChoosingAndOpeningEndsWithStatus1AndItsLine) {
    const std::string path = Scratch() / "going.yuv";
    std::filesystem::copy_file(ShortClip(), path,
                               std::filesystem::copy_options::overwrite_existing);
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    ASSERT_NE(viewer->OpenFileChooser(), 0u);
    ASSERT_TRUE(viewer->PasteIntoChooser(path));
    std::filesystem::remove(path);
    ASSERT_TRUE(viewer->ConfirmChooser());
    EXPECT_EQ(viewer->Wait(testsupport::kStepBound), 1);
    EXPECT_EQ(viewer->Trace(), kStartTrace + "open file error! - " + path + "\n");
}

TEST_F(BadInput, PerCentSignsSpacesQuotesAndChineseInThePathPlay) {
    const std::vector<std::string> names{"100% %s %n.yuv", "two  spaces /a clip.yuv",
                                         "it's \"quoted\".yuv", "视频 素材/第一段 %d.yuv"};
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = Scratch() / ("odd/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(ShortClip(), path,
                                   std::filesystem::copy_options::overwrite_existing);
        // Under a compositing manager the last playback's last frame stays
        // until this one's first.
        const auto before = viewer->HostPixels();
        ASSERT_TRUE(viewer->Play(path));
        EXPECT_TRUE(ShowsAnotherOneOf(*viewer, ShortClipFrames(), before));
        PictureAfterPlayback(*viewer);
        EXPECT_FALSE(viewer->Wait(0ms));
    }
    EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
}

TEST_F(BadInput, TenPlaybacksInOneRunEachShowTheirFileWithFlatMemory) {
    const std::string other = Scratch() / "other.yuv";
    ASSERT_TRUE(testclips::MakeClip(other, "testsrc2", 5));
    const auto otherFrames = testclips::ReferenceFrames(other);
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    long afterTwo = 0;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("playback " + std::to_string(n));
        const bool odd = n % 2 == 1;
        ASSERT_TRUE(viewer->Play(odd ? ShortClip() : other));
        EXPECT_TRUE(ShowsOneOf(*viewer, odd ? ShortClipFrames() : otherFrames));
        PictureAfterPlayback(*viewer);
        if (n == 2)
            afterTwo = testsupport::StatusKilobytes(viewer->process().Pid(), "VmRSS");
    }
    const long afterTen = testsupport::StatusKilobytes(viewer->process().Pid(), "VmRSS");
    // Under the sanitizers the resident size is mostly their own shadow and
    // allocator caches, which drift by a megabyte from run to run; there
    // the leak check stands for it, and the plain build measures it.
    if (!QUORVEL_SANITIZED) {
        EXPECT_LE(afterTen - afterTwo, 1024)
            << afterTwo << " kB after two, " << afterTen << " kB after ten";
    }
    EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
}

// With SDL_WINDOWID, SDL 1.2 selects no input on the host window, and the
// toolkit's window there takes the button presses: a click in the video
// area never reaches SDL's queue, so it cannot shut SDL down. The playback
// after it runs as any other.
TEST_F(BadInput, AClickInTheVideoAreaBeforeAPlaybackLeavesThePlaybackAlone) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const auto& host = viewer->Host();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        testsupport::ClickAt(host.x + host.width / 2, host.y + host.height / 2);
        ASSERT_TRUE(viewer->Play(round == 0 ? ShortClip() : FirstClip()));
        EXPECT_TRUE(ShowsOneOf(*viewer, round == 0 ? ShortClipFrames() : FirstClipFrames()));
        PictureAfterPlayback(*viewer);
    }
    EXPECT_EQ(viewer->Trace().find("SDL shut down"), std::string::npos) << viewer->Trace();
    EXPECT_FALSE(viewer->Wait(0ms));
}

// Only the toolkit's connection is taken when the X server has one client
// slot left: SDL's is refused. SDL's x11 driver is the only one it may take
// then, so it draws nowhere, rather than into the terminal (with TERM) or
// ending the process (without).
TEST_F(BadInput, WithoutUsableVideoTheDialogWorksAndPlaybackDeclines) {
    for (const char* term : {"TERM", "TERM=xterm"}) {
        SCOPED_TRACE(term);
        testsupport::ClientSlots slots;
        ASSERT_GT(slots.Taken(), 2);
        // One for the session's own watch, one for the viewer's toolkit.
        slots.Leave(2);
        auto viewer = StartViewer({term, "SDL_VIDEODRIVER=caca"});
        const std::string setupLine =
            std::string("error SDL SetVideoMode! - ") +
            (testclips::OnSdlCompat() ? "x11 not available" : "No available video device");
        // Xlib's own line about the refused connection comes with it.
        const auto ownLines = [&viewer] {
            std::string trace = viewer->Trace();
            for (std::size_t at;
                 (at = trace.find("Maximum number of clients reached\n")) != std::string::npos;)
                trace.erase(at, std::string("Maximum number of clients reached\n").size());
            return trace;
        };
        ASSERT_TRUE(WaitUntil([&] { return ownLines() == setupLine; }, testsupport::kStepBound))
            << viewer->Trace();
        slots.Release();
        ASSERT_TRUE(viewer->WaitForDialog());
        const auto before = viewer->HostPixels();
        const std::string declined = "no video output, file not played! - " + ShortClip() + "\n";
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(viewer->Play(ShortClip()));
            // Handled once its line is written.
            EXPECT_TRUE(WaitUntil(
                [&] { return ownLines().ends_with(declined + (round == 2 ? declined : "")); },
                testsupport::kStepBound));
        }
        EXPECT_EQ(ownLines(), setupLine + declined + declined);
        EXPECT_EQ(viewer->HostPixels(), before);
        viewer->KeyToDialog("Escape");
        EXPECT_EQ(viewer->Wait(testsupport::kStepBound), 0);
    }
}

// A driver the user names would draw elsewhere (a terminal's text art) or
// nowhere: the host's own is taken whatever SDL_VIDEODRIVER says.
TEST_F(BadInput, TheVideoGoesIntoTheHostWhateverSdlVideoDriverNames) {
    for (const char* driver : {"caca", "dummy"}) {
        SCOPED_TRACE(driver);
        auto viewer = StartViewer({std::string("SDL_VIDEODRIVER=") + driver, "TERM=xterm"});
        ASSERT_TRUE(viewer->WaitForDialog());
        ASSERT_TRUE(viewer->Play(ShortClip()));
        EXPECT_TRUE(ShowsOneOf(*viewer, ShortClipFrames()));
        PictureAfterPlayback(*viewer);
        EXPECT_TRUE(viewer->Trace().starts_with(kStartTrace)) << viewer->Trace();
        EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
        viewer->KeyToDialog("Escape");
        EXPECT_EQ(viewer->Wait(5s), 0);
    }
}

TEST_F(BadInput, SignalsBeforeDuringAndAfterAPlaybackEndItAndLeaveNothingBehind) {
    enum class Stage { Before, During, After };
    struct Case {
        int signal;
        Stage stage;
    } cases[] = {{SIGTERM, Stage::Before},
                 {SIGINT, Stage::During},
                 {SIGTERM, Stage::After},
                 {SIGINT, Stage::After}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " " +
                     std::to_string(static_cast<int>(c.stage)));
        auto viewer = StartViewer();
        ASSERT_TRUE(viewer->WaitForDialog());
        if (c.stage != Stage::Before) {
            ASSERT_TRUE(viewer->Play(c.stage == Stage::During ? EndlessClip() : ShortClip()));
            ASSERT_TRUE(c.stage == Stage::During
                            ? WaitUntil([&] { return testclips::ShowsLeadingFrame(*viewer); },
                                        testsupport::kStepBound)
                            : ShowsOneOf(*viewer, ShortClipFrames()));
            if (c.stage == Stage::After)
                PictureAfterPlayback(*viewer);
        }
        const int pid = viewer->process().Pid();
        EXPECT_GT(SharedMemorySegmentsOf(pid), 0u) << "SDL's images";
        viewer->process().Signal(c.signal);
        // Promptly: the file played during would go on for minutes.
        EXPECT_EQ(viewer->Wait(testsupport::kStepBound), -c.signal);
        EXPECT_TRUE(WaitUntil([] { return !testsupport::WindowShown("Quorvel"); },
                              testsupport::kStepBound));
        EXPECT_TRUE(
            WaitUntil([&] { return SharedMemorySegmentsOf(pid) == 0; }, testsupport::kStepBound));
    }
}

} // namespace
