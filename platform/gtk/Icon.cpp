/*
 * Decoded icon images become GdkPixbufs here, and a process-wide cache keeps one handle for each
 * group that loaded. LoadIconGroup decodes both sizes and hands them to IconFromImages, which
 * converts each with PixbufFromImage. A cached handle is shared, so callers must not free it.
 */
#include "Icon.h"

#include "platform/SystemMetrics.h"

#include <map>

namespace platform::backend {

GdkPixbuf* PixbufFromImage(const res::IconImage& image) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Rows may be padded, so each starts at y * stride, not at y * width * 4.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb =
                image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)];
            guchar* p = pixels + y * stride + x * 4;
            // GdkPixbuf stores R, G, B, A bytes with alpha not premultiplied: 0x80FF4000 becomes
            // FF, 40, 00, 80.
            p[0] = static_cast<guchar>(argb >> 16);
            p[1] = static_cast<guchar>(argb >> 8);
            p[2] = static_cast<guchar>(argb);
            p[3] = static_cast<guchar>(argb >> 24);
        }
    }
    return pixbuf;
}

HICON IconFromImages(const res::IconImage& large, const res::IconImage& small) {
    auto* icon = new HICON__;
    icon->large = PixbufFromImage(large);
    icon->small = PixbufFromImage(small);
    return icon;
}

HICON LoadIconGroup(std::uint16_t group) {
    // Shared for the whole run, also by exit-time handlers: never freed.
    static auto& cache = *new std::map<std::uint16_t, HICON>;
    if (auto found = cache.find(group); found != cache.end())
        return found->second;
    const res::ResourceTable& table = res::ResourceTable::Module();
    std::optional<res::IconImage> large =
        res::LoadIcon(table, group, GetSystemMetrics(SM_CXICON), 32, nullptr);
    std::optional<res::IconImage> small =
        res::LoadIcon(table, group, GetSystemMetrics(SM_CXSMICON), 32, nullptr);
    // Both sizes must decode; a failure is not cached, so the next call tries again.
    if (!large || !small)
        return nullptr;
    HICON icon = IconFromImages(*large, *small);
    icon->group = group;
    cache.emplace(group, icon);
    return icon;
}

} // namespace platform::backend
