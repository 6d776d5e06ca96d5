// Icons: icon groups of the module's resources as pixbufs, shown in the
// window's icon list and its title bar.
#include "Backend.h"
#include "Diagnose.h"
#include "IconHandle.h"
#include "ModuleResources.h"
#include "NativeWindow.h"
#include "platform/SystemMetrics.h"

#include <map>

namespace platform::backend {
namespace {

GdkPixbuf* PixbufFromImage(const res::IconImage& image) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb =
                image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)];
            guchar* p = pixels + y * stride + x * 4;
            p[0] = static_cast<guchar>(argb >> 16);
            p[1] = static_cast<guchar>(argb >> 8);
            p[2] = static_cast<guchar>(argb);
            p[3] = static_cast<guchar>(argb >> 24);
        }
    }
    return pixbuf;
}

HICON IconFromImages(const res::IconImage& large, const res::IconImage& small,
                     const res::IconImage& smallScaled) {
    auto* icon = new HICON__;
    icon->large = PixbufFromImage(large);
    icon->small = PixbufFromImage(small);
    icon->smallScaled = PixbufFromImage(smallScaled);
    return icon;
}

} // namespace

HICON LoadIconResource(UINT id) {
    // Shared for the whole run, also by exit-time handlers: never freed.
    static auto& cache = *new std::map<UINT, HICON>;
    if (auto found = cache.find(id); found != cache.end())
        return found->second;
    const res::ResourceTable& table = core::ModuleResources();
    const auto group = static_cast<std::uint16_t>(id);
    const int smallSize = GetSystemMetrics(SM_CXSMICON);
    std::string error;
    std::optional<res::IconImage> large =
        res::ReadIcon(table, group, GetSystemMetrics(SM_CXICON), 32, &error);
    std::optional<res::IconImage> small;
    std::optional<res::IconImage> smallScaled;
    if (large)
        small = res::ReadIcon(table, group, smallSize, 32, &error);
    if (small)
        smallScaled = res::ReadIcon(table, group, 2 * smallSize, 32, &error);
    if (!smallScaled) {
        core::Diagnose("cannot load icon " + std::to_string(id) + ": " + error);
        return nullptr;
    }
    HICON icon = IconFromImages(*large, *small, *smallScaled);
    cache.emplace(id, icon);
    return icon;
}

namespace {

void ShowTitleIcon(core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!native || !native->titleIconImage)
        return;
    HICON icon = window.smallIcon ? window.smallIcon : window.bigIcon;
    GtkImage* image = GTK_IMAGE(native->titleIconImage);
    if (!icon) {
        gtk_image_clear(image);
        return;
    }
    // On a screen scaled by 2 the title bar shows the icon's own larger
    // image rather than the small one blown up.
    const int scale = gtk_widget_get_scale_factor(native->titleIconImage);
    if (scale < 2) {
        gtk_image_set_from_pixbuf(image, icon->small);
        return;
    }
    cairo_surface_t* surface = gdk_cairo_surface_create_from_pixbuf(
        icon->smallScaled, 2, gtk_widget_get_window(native->titleIconImage));
    gtk_image_set_from_surface(image, surface);
    cairo_surface_destroy(surface);
}

} // namespace

void IconsChanged(core::WindowRecord& window) {
    GtkWindow* toplevel = NativeWindow::ToplevelOf(&window);
    if (!toplevel)
        return;
    GList* icons = nullptr;
    if (window.bigIcon)
        icons = g_list_append(icons, window.bigIcon->large);
    if (window.smallIcon)
        icons = g_list_append(icons, window.smallIcon->small);
    gtk_window_set_icon_list(toplevel, icons);
    g_list_free(icons);
    ShowTitleIcon(window);
}

} // namespace platform::backend
