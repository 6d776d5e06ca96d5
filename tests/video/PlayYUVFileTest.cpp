/*
 * Runs PlayYUVFile on generated files and compares what reached the overlay, the waits and the
 * trace with what the file's bytes call for. Sequence describes both a file's length and the point
 * where injected read errors begin, so the two parameterized suites share ExpectedLastFrame. The
 * remaining tests cover a folder, a failed open, a second playback, a failed overlay lock and
 * padded overlay rows. Files and injected failures have to be set up before PlayYUVFile is called,
 * and the observer's records are read after it returns.
 */
#include "support/VideoTest.h"

#include "video/CifFrame.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace videotest {
namespace {

using ::testing::ExitedWithCode;

// A macro makes a failure report the line of the calling test. The do-while keeps it a single
// statement, as the unbraced loops and ifs below need, and gives each use its own difference
// string.
#define EXPECT_SAME_FRAME(shown, expected)                                                         \
    do {                                                                                           \
        std::string difference;                                                                    \
        EXPECT_TRUE(SameFrame(shown, expected, difference)) << difference;                         \
    } while (0)

class PlayYUVFileTest : public VideoTest {
  protected:
    void SetUp() override {
        VideoTest::SetUp();
        InitVideoInHost();
    }
};

// A position in a stream of frames: wholeFrames complete ones, then extraBytes of the next.
// extraBytes must stay within one frame, because ExpectedLastFrame copies that many bytes into a
// single frame.
struct Sequence {
    const char* name;
    int wholeFrames;
    std::size_t extraBytes;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
// failed test.
void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.wholeFrames << " frames and " << sequence.extraBytes << " bytes";
}

// What the last frame of a sequence holds: the bytes the file supplies for it,
// and where it supplies none the frame before it, or black before the first.
Bytes ExpectedLastFrame(const Sequence& sequence) {
    // This branch needs at least one whole frame, since {0, 0} would ask for pattern -1. Callers
    // therefore check that something was shown first.
    if (sequence.extraBytes == 0)
        return PatternFrame(sequence.wholeFrames - 1);
    // Take {2, kLumaBytes + 1}: the frame starts as pattern 1, then receives all the luma and one
    // U byte of pattern 2. The rest of U and all of V stay as they were in pattern 1.
    Bytes frame = sequence.wholeFrames > 0
                      ? PatternFrame(sequence.wholeFrames - 1)
                      : FlatFrame(cif::kBlackLuma, cif::kNeutralChroma, cif::kNeutralChroma);
    const Bytes partial = PatternFrame(sequence.wholeFrames);
    std::copy_n(partial.begin(), sequence.extraBytes, frame.begin());
    return frame;
}

class PlaySequenceTest : public PlayYUVFileTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(PlaySequenceTest, ShowsEveryFrameAndWhatTheLastOneHolds) {
    const Sequence& sequence = GetParam();
    const std::string path =
        scratch.Write("sequence.yuv", PatternSequence(sequence.wholeFrames, sequence.extraBytes));

    // A file that stops inside a frame is not an error, so even the short sequences must trace
    // nothing.
    EXPECT_EQ(TraceOf([&] { PlayYUVFile(path.c_str()); }), "");

    // Any leftover bytes make one more frame: {2, 1} shows three frames, {3, 0} also three, and
    // {0, 0} none.
    const std::size_t shown =
        static_cast<std::size_t>(sequence.wholeFrames) + (sequence.extraBytes > 0 ? 1 : 0);
    const auto& frames = Seen().frames;
    ASSERT_EQ(frames.size(), shown);
    // Each shown frame is followed by a 40 ms wait, which is 25 frames a second. The wrapped delay
    // records the wait without sleeping.
    EXPECT_EQ(Seen().waits, std::vector<Uint32>(shown, 40));
    // Written as n + 1 < shown because shown - 1 would wrap around for an empty file. The last
    // frame is left to the check below, as it may be a mix of two patterns.
    for (std::size_t n = 0; n + 1 < shown; ++n)
        EXPECT_SAME_FRAME(frames[n].i420, PatternFrame(static_cast<int>(n)));
    if (shown > 0)
        EXPECT_SAME_FRAME(frames.back().i420, ExpectedLastFrame(sequence));
    for (const ShownFrame& frame : frames) {
        EXPECT_EQ(frame.rect.x, 0);
        EXPECT_EQ(frame.rect.y, 0);
        EXPECT_EQ(frame.rect.w, 352);
        EXPECT_EQ(frame.rect.h, 288);
    }
    ExpectReleased();
}

// The lengths stop on plane boundaries, one byte past them and one byte short of a full frame,
// where an error in counting bytes would show. The last two have no frame before the short one, so
// what is missing must come out black.
INSTANTIATE_TEST_SUITE_P(
    Files, PlaySequenceTest,
    ::testing::Values(Sequence{"Empty", 0, 0}, Sequence{"ThreeWholeFrames", 3, 0},
                      Sequence{"OneLumaByteMore", 2, 1},
                      Sequence{"WholeLumaMore", 2, cif::kLumaBytes},
                      Sequence{"OneUByteMore", 2, cif::kLumaBytes + 1},
                      Sequence{"WholeUMore", 2, cif::kLumaBytes + cif::kChromaBytes},
                      Sequence{"OneVByteMore", 2, cif::kLumaBytes + cif::kChromaBytes + 1},
                      Sequence{"OneByteShortOfAFrameMore", 2, cif::kFrameBytes - 1},
                      Sequence{"FirstFrameShortInLuma", 0, 5000},
                      Sequence{"FirstFrameShortInU", 0, cif::kLumaBytes + 7000}),
    [](const ::testing::TestParamInfo<Sequence>& sequence) {
        return std::string(sequence.param.name);
    });

// A read error ends the playback where it happens, as the end of the file
// does, and is reported with the file and the error; the frame it hits
// shows what was read of it.
class ReadErrorTest : public PlayYUVFileTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(ReadErrorTest, EndsThePlaybackThereWithItsLine) {
    const Sequence& sequence = GetParam();
    // The file holds five whole frames, more than any case reads, so playback can stop early only
    // through the injected failure and not at the end of the file.
    const std::string path = scratch.Write("failing.yuv", PatternSequence(5, 0));
    // For {2, 1000} the reads deliver two frames and 1000 luma bytes, then fail. The expected
    // result is three shown frames, the third being pattern 1 with its first 1000 bytes from
    // pattern 2.
    FailReadsAfter(static_cast<std::size_t>(sequence.wholeFrames) * cif::kFrameBytes +
                   sequence.extraBytes);

    EXPECT_EQ(TraceOf([&] { PlayYUVFile(path.c_str()); }),
              "read file error! - " + path + " (Input/output error)\n");

    const std::size_t shown =
        static_cast<std::size_t>(sequence.wholeFrames) + (sequence.extraBytes > 0 ? 1 : 0);
    ASSERT_EQ(Seen().frames.size(), shown);
    EXPECT_EQ(Seen().waits, std::vector<Uint32>(shown, 40));
    for (std::size_t n = 0; n + 1 < shown; ++n)
        EXPECT_SAME_FRAME(Seen().frames[n].i420, PatternFrame(static_cast<int>(n)));
    if (shown > 0)
        EXPECT_SAME_FRAME(Seen().frames.back().i420, ExpectedLastFrame(sequence));
    ExpectReleased();
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ReadErrorTest,
    ::testing::Values(Sequence{"AtTheFirstByte", 0, 0}, Sequence{"AfterTwoFrames", 2, 0},
                      Sequence{"InLuma", 2, 1000}, Sequence{"InU", 2, cif::kLumaBytes + 100},
                      Sequence{"InV", 2, cif::kLumaBytes + cif::kChromaBytes + 100}),
    [](const ::testing::TestParamInfo<Sequence>& sequence) {
        return std::string(sequence.param.name);
    });

// The same with a real failure: a folder opens for reading, and its first
// read fails.
TEST_F(PlayYUVFileTest, AFolderEndsAtItsFirstReadWithItsLine) {
    const std::string folder = scratch.Path("folder.yuv");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);

    // Nothing is injected here, so the error text has to come from the real failed read.
    EXPECT_EQ(TraceOf([&] { PlayYUVFile(folder.c_str()); }),
              "read file error! - " + folder + " (Is a directory)\n");

    EXPECT_TRUE(Seen().frames.empty());
    EXPECT_TRUE(Seen().waits.empty());
    ExpectReleased();
}

TEST_F(PlayYUVFileTest, OpenFailureEndsTheProcessWithTheLineUnchanged) {
    // The threadsafe style starts the test binary afresh for the child instead of carrying on from
    // a fork, so the child sets up its own window and SDL.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Outside the scratch directory: the death test's child makes its own.
    const std::string path = "/nonexistent/quorvel 100%s %d.yuv";
    // The path contains %s and %d, so passing it as a format string would change the printed line
    // and break this exact comparison.
    EXPECT_EXIT(PlayYUVFile(path.c_str()), ExitedWithCode(1),
                ::testing::Eq("open file error! - " + path + "\n"));
}

TEST_F(PlayYUVFileTest, SecondPlaybackCreatesANewOverlayAndPlays) {
    const std::string first = scratch.Write("first.yuv", PatternSequence(2, 0));
    const Bytes flat = FlatFrame(200, 60, 90);
    const std::string second = scratch.Write("second.yuv", flat);

    PlayYUVFile(first.c_str());
    // The first playback after InitVideo traces nothing, as the sequence tests check. Here the
    // line that InitVideo also traces must appear, the sign of an overlay made anew.
    EXPECT_EQ(TraceOf([&] { PlayYUVFile(second.c_str()); }), kPitchesLine);

    // Observations are not reset between the two playbacks, so frames 0 and 1 belong to the first
    // file and frame 2 to the second.
    ASSERT_EQ(Seen().frames.size(), 3u);
    EXPECT_SAME_FRAME(Seen().frames[1].i420, PatternFrame(1));
    EXPECT_SAME_FRAME(Seen().frames[2].i420, flat);
    EXPECT_EQ(LiveOverlays(), 0);
    EXPECT_EQ(Seen().overlayFreesAfterQuit, 0);
    EXPECT_EQ(Seen().surfaceFreesAfterQuit, 0);
}

TEST_F(PlayYUVFileTest, FailedOverlayLockSkipsThatFrameAndKeepsItsPlace) {
    const std::string path = scratch.Write("three.yuv", PatternSequence(3, 0));
    // Locks are counted from 0, so this fails the second frame's lock.
    FailOverlayLock(1);

    PlayYUVFile(path.c_str());

    ASSERT_EQ(Seen().frames.size(), 2u);
    EXPECT_SAME_FRAME(Seen().frames[0].i420, PatternFrame(0));
    // The second picture shown is pattern 2: the skipped frame's bytes were still consumed, and
    // the next frame was read from its proper place.
    EXPECT_SAME_FRAME(Seen().frames[1].i420, PatternFrame(2));
    EXPECT_EQ(Seen().overlayLocks, 3);
    // The skipped frame still gets its wait, so the frames after it are shown at their usual time.
    EXPECT_EQ(Seen().waits, std::vector<Uint32>(3, 40));
    EXPECT_EQ(pScreen->locked, 0u);
    ExpectReleased();
}

// An XVideo adaptor may report rows wider than the plane; the software
// overlay never does, so the test hands the core padded planes of its own.
// SDL frees its own planes through the overlay's private data, so the swap
// needs no undoing.
TEST_F(PlayYUVFileTest, PaddedRowsAreCopiedOneByOne) {
    constexpr unsigned char kPadding = 0xEE;
    std::vector<Uint16> pitches{cif::kWidth + 32, cif::kChromaWidth + 16, cif::kChromaWidth + 16};
    std::vector<Bytes> planes{Bytes(std::size_t{pitches[0]} * cif::kHeight, kPadding),
                              Bytes(std::size_t{pitches[1]} * cif::kChromaHeight, kPadding),
                              Bytes(std::size_t{pitches[2]} * cif::kChromaHeight, kPadding)};
    // The overlay will hold bare pointers into these vectors, so they must not be resized or
    // destroyed before PlayYUVFile returns.
    std::vector<Uint8*> pixels{planes[0].data(), planes[1].data(), planes[2].data()};
    pOverlay->pitches = pitches.data();
    pOverlay->pixels = pixels.data();

    const std::string path = scratch.Write("two.yuv", PatternSequence(2, 0));
    PlayYUVFile(path.c_str());

    ASSERT_EQ(Seen().frames.size(), 2u);
    EXPECT_SAME_FRAME(Seen().frames[1].i420, PatternFrame(1));
    const int widths[] = {cif::kWidth, cif::kChromaWidth, cif::kChromaWidth};
    for (std::size_t plane = 0; plane < planes.size(); ++plane) {
        int untouched = 0;
        // The remainder is the column within a padded row, and columns from the plane's width
        // onwards are padding.
        for (std::size_t i = 0; i < planes[plane].size(); ++i)
            if (static_cast<int>(i % pitches[plane]) >= widths[plane])
                untouched += planes[plane][i] == kPadding;
        // For luma this is 288 rows of 32 bytes, 9216 in all. Copying a plane as one block would
        // write into the padding and lower the count.
        EXPECT_EQ(untouched, static_cast<int>(planes[plane].size() / pitches[plane]) *
                                 (pitches[plane] - widths[plane]))
            << "plane " << plane;
    }
}

} // namespace
} // namespace videotest
