// Geometry of one raw CIF frame (352x288, planar 4:2:0). The file holds its
// planes in the order Y, U, V; the overlay in the order Y, V, U.
#pragma once

#include <cstddef>

namespace cif {

inline constexpr int kWidth = 352;
inline constexpr int kHeight = 288;
inline constexpr int kChromaWidth = kWidth / 2;
inline constexpr int kChromaHeight = kHeight / 2;

inline constexpr std::size_t kLumaBytes = std::size_t{kWidth} * kHeight;
inline constexpr std::size_t kChromaBytes = std::size_t{kChromaWidth} * kChromaHeight;
inline constexpr std::size_t kFrameBytes = kLumaBytes + 2 * kChromaBytes;

// Overlay plane indices (YV12).
inline constexpr int kOverlayPlaneY = 0;
inline constexpr int kOverlayPlaneV = 1;
inline constexpr int kOverlayPlaneU = 2;

// What a picture holds where no file byte reached it: black.
inline constexpr unsigned char kBlackLuma = 16;
inline constexpr unsigned char kNeutralChroma = 128;

static_assert(kLumaBytes == 101376 && kChromaBytes == 25344 && kFrameBytes == 152064);

} // namespace cif
