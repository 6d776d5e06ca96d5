/*
 * Generates frames one after another in a single reused buffer, laid out as the Y plane, then U,
 * then V, and writes each one whole. Motion is computed from the frame number alone, so the same
 * frame count gives the same bytes.
 */
#include "MovingPattern.h"

#include "video/CifFrame.h"

#include <array>
#include <vector>

namespace demo {
namespace {

struct Yuv {
    unsigned char y, u, v;
};

// Seven full-range bars: white, yellow, cyan, green, magenta, red, blue.
constexpr std::array<Yuv, 7> kBars{{{235, 128, 128},
                                    {210, 16, 146},
                                    {170, 166, 16},
                                    {145, 54, 34},
                                    {106, 202, 222},
                                    {81, 90, 240},
                                    {41, 240, 110}}};

constexpr int kSquare = 48;

// Folds a steadily growing position into a back-and-forth one between 0 and range: with range 10,
// position 13 gives 20 - 13 = 7. The range must be above 0.
int Bounce(int position, int range) {
    const int period = 2 * range;
    const int phase = position % period;
    return phase < range ? phase : period - phase;
}

} // namespace

bool WriteMovingPattern(std::FILE* file, int frames) {
    std::vector<unsigned char> frame(cif::kFrameBytes);
    unsigned char* luma = frame.data();
    unsigned char* chromaU = luma + cif::kLumaBytes;
    unsigned char* chromaV = chromaU + cif::kChromaBytes;
    // One more than the whole-number seventh, so that seven bars cover the full width.
    const int barWidth = cif::kWidth / static_cast<int>(kBars.size()) + 1;

    for (int n = 0; n < frames; ++n) {
        const int squareX = Bounce(n * 5, cif::kWidth - kSquare);
        const int squareY = Bounce(n * 3, cif::kHeight - kSquare);
        for (int y = 0; y < cif::kHeight; ++y)
            for (int x = 0; x < cif::kWidth; ++x) {
                const Yuv& bar = kBars[static_cast<std::size_t>(((x + n * 2) / barWidth) % 7)];
                const bool inSquare =
                    x >= squareX && x < squareX + kSquare && y >= squareY && y < squareY + kSquare;
                luma[y * cif::kWidth + x] = inSquare ? 250 : bar.y;
                // Chroma has half the resolution both ways; each 2x2 block takes that of its top
                // left pixel.
                if (x % 2 == 0 && y % 2 == 0) {
                    const int at = (y / 2) * cif::kChromaWidth + x / 2;
                    chromaU[at] = inSquare ? cif::kNeutralChroma : bar.u;
                    chromaV[at] = inSquare ? cif::kNeutralChroma : bar.v;
                }
            }
        if (std::fwrite(frame.data(), 1, frame.size(), file) != frame.size())
            return false;
    }
    // Bytes still buffered may fail to reach the file only here.
    return std::fflush(file) == 0;
}

} // namespace demo
