/*
 * Plays single YUV frames through PlayYUVFile into a real X window and judges the colours the X
 * server then shows. Two tests push one chroma plane to its limit and compare channel means, which
 * tells a swapped U and V apart. The last test compares the window byte by byte with ffmpeg's
 * decoding of the same file. All of them go through ShowOnScreen, which reads the window from the
 * observer's display hook.
 */
#include "support/VideoTest.h"

#include "video/CifFrame.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace videotest {
namespace {

class PlaneOrderTest : public VideoTest {
  protected:
    void SetUp() override {
        VideoTest::SetUp();
        InitVideoInHost();
    }

    // Plays a one-frame file and returns what the window showed while the
    // frame was on screen.
    Bytes ShowOnScreen(const Bytes& frame) {
        const std::string path = scratch.Write("frame.yuv", frame);
        Bytes rgb;
        // The hook must be in place before playback starts. It writes into the local rgb, so it
        // serves only displays made before this function returns.
        Seen().afterDisplay = [&] { rgb = host.ReadRgb(cif::kWidth, cif::kHeight); };
        PlayYUVFile(path.c_str());
        EXPECT_EQ(Seen().frames.size(), 1u);
        return rgb;
    }
};

struct Mean {
    double red = 0, green = 0, blue = 0;
};

Mean MeanOf(const Bytes& rgb) {
    Mean mean;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        mean.red += rgb[i];
        mean.green += rgb[i + 1];
        mean.blue += rgb[i + 2];
    }
    // An empty read-back gives 0/0, a NaN in each channel, and the EXPECT_GT checks then fail
    // instead of passing by chance.
    const double pixels = static_cast<double>(rgb.size()) / 3;
    return Mean{mean.red / pixels, mean.green / pixels, mean.blue / pixels};
}

TEST_F(PlaneOrderTest, SecondFilePlaneIsBlueDifference) {
    // With full-range BT.601 factors, U = 255 gives blue 128 + 1.772 * 127, clipped to 255, red
    // 128 and green about 84. The gaps of 127 and 171 clear the margin of 80; with the planes
    // swapped, red would be the high channel.
    const Mean mean = MeanOf(ShowOnScreen(FlatFrame(128, 255, 128)));
    EXPECT_GT(mean.blue, mean.red + 80) << mean.red << " " << mean.green << " " << mean.blue;
    EXPECT_GT(mean.blue, mean.green + 80) << mean.red << " " << mean.green << " " << mean.blue;
}

TEST_F(PlaneOrderTest, ThirdFilePlaneIsRedDifference) {
    const Mean mean = MeanOf(ShowOnScreen(FlatFrame(128, 128, 255)));
    EXPECT_GT(mean.red, mean.blue + 80) << mean.red << " " << mean.green << " " << mean.blue;
    EXPECT_GT(mean.red, mean.green + 80) << mean.red << " " << mean.green << " " << mean.blue;
}

// A picture with smooth gradients in every plane, so that the two decoders'
// different chroma upsampling hardly matters.
Bytes GradientFrame() {
    // The planes run in different directions so that a swap or a wrong row step shows: luma rises
    // from 16 to 234 left to right, U from 64 to 191 downwards, and V falls from 192 to 65 along
    // the diagonal.
    Bytes frame(cif::kFrameBytes);
    for (int y = 0; y < cif::kHeight; ++y)
        for (int x = 0; x < cif::kWidth; ++x)
            frame[static_cast<std::size_t>(y * cif::kWidth + x)] =
                static_cast<unsigned char>(16 + x * 219 / cif::kWidth);
    unsigned char* u = frame.data() + cif::kLumaBytes;
    unsigned char* v = u + cif::kChromaBytes;
    for (int y = 0; y < cif::kChromaHeight; ++y)
        for (int x = 0; x < cif::kChromaWidth; ++x) {
            u[y * cif::kChromaWidth + x] =
                static_cast<unsigned char>(64 + y * 128 / cif::kChromaHeight);
            v[y * cif::kChromaWidth + x] = static_cast<unsigned char>(
                192 - (x + y) * 128 / (cif::kChromaWidth + cif::kChromaHeight));
        }
    return frame;
}

// SDL's software conversion is full range, so the reference decoder is told so.
TEST_F(PlaneOrderTest, PictureMatchesAnIndependentDecoder) {
    const Bytes frame = GradientFrame();
    const std::string input = scratch.Write("gradient.yuv", frame);
    const std::string output = scratch.Path("gradient.rgb");
    const std::string command =
        "ffmpeg -loglevel error -y -f rawvideo -pixel_format yuv420p -video_size 352x288 -i '" +
        input + "' -vf scale=in_range=full:out_range=full -pix_fmt rgb24 -f rawvideo '" + output +
        "'";
    // The test needs ffmpeg on the path; a missing or failing one fails the test rather than
    // skipping it.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(output, std::ios::binary);
    const Bytes reference{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(reference.size(), std::size_t{cif::kWidth} * cif::kHeight * 3);

    const Bytes shown = ShowOnScreen(frame);
    // The loop below indexes both buffers with one counter, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(shown.size(), reference.size());
    int worst = 0;
    double total = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int difference = std::abs(int{shown[i]} - int{reference[i]});
        worst = std::max(worst, difference);
        total += difference;
    }
    // Single bytes may differ by up to 8 through rounding and chroma upsampling, while the mean
    // limit of 2 catches a small shift spread over the whole picture.
    EXPECT_LE(worst, 8);
    EXPECT_LE(total / static_cast<double>(shown.size()), 2.0);
}

} // namespace
} // namespace videotest
