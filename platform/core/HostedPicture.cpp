#include "platform/HostedPicture.h"
#include "HostedPictureSize.h"

namespace platform {
namespace {

std::optional<core::PictureSize>& Size() {
    static std::optional<core::PictureSize> size;
    return size;
}

} // namespace

void SetHostedPictureSize(int width, int height) {
    if (width > 0 && height > 0)
        Size() = core::PictureSize{width, height};
    else
        Size().reset();
}

namespace core {

std::optional<PictureSize> HostedPictureSize() {
    return Size();
}

} // namespace core
} // namespace platform
