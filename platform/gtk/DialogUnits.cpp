/*
 * Converts dialog units to pixels and measures the font-dependent base units that the conversion
 * needs. MeasureDialogBaseUnits supplies the units, DialogUnitsToPixels applies them to a
 * rectangle edge by edge, and MulDiv does the rounding.
 */
#include "DialogUnits.h"

#include "Text.h"

#include <cmath>
#include <gtk/gtk.h>

namespace platform::backend {

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // The product is formed in 64 bits so that it cannot overflow. Half the divisor is then added
    // away from zero, as the division truncates: MulDiv(5, 6, 4) is (30 + 2) / 4 = 8, and
    // MulDiv(-5, 6, 4) is -8.
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    const long long rounded =
        ((product < 0) != (c < 0)) ? (product - half) / c : (product + half) / c;
    return static_cast<int>(rounded);
}

RECT DialogUnitsToPixels(const RECT& dlu, DialogBaseUnits units) {
    return RECT{MulDiv(dlu.left, units.x, 4), MulDiv(dlu.top, units.y, 8),
                MulDiv(dlu.right, units.x, 4), MulDiv(dlu.bottom, units.y, 8)};
}

DialogBaseUnits MeasureDialogBaseUnits(const std::wstring& typeface, int pointSize, int weight,
                                       bool italic) {
    PangoContext* context = gdk_pango_context_get_for_screen(gdk_screen_get_default());
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, ToUtf8(typeface).c_str());
    pango_font_description_set_size(font, pointSize * PANGO_SCALE);
    pango_font_description_set_weight(font, weight == 0 ? PANGO_WEIGHT_NORMAL
                                                        : static_cast<PangoWeight>(weight));
    pango_font_description_set_style(font, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    pango_font_description_free(font);
    g_object_unref(context);
    // The average over 52 letters, rounded: a width of 338 gives 338 / 26 = 13 and (13 + 1) / 2 =
    // 7, for a true average of 6.5.
    return DialogBaseUnits{(width / 26 + 1) / 2, height};
}

} // namespace platform::backend
