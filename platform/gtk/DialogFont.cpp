/*
 * Turns a template's font into the two things a dialog needs from it: base units measured with
 * Pango, and a style sheet that applies the font to the widgets. Both read weight through the same
 * helper, so that the measured text and the shown text agree. ApplyDialogFont adds its provider to
 * the whole screen, so each call has to be paired with RemoveDialogFont.
 */
#include "DialogFont.h"

#include "Text.h"

#include <string>

namespace platform::backend {
namespace {

constexpr int kNormalWeight = 400;

// A template weight of 0 means no preference and becomes 400, the normal weight.
int WeightOf(const res::DialogTemplate& t) {
    return t.weight == 0 ? kNormalWeight : static_cast<int>(t.weight);
}

} // namespace

core::DialogBaseUnits MeasureDialogBaseUnits(const res::DialogTemplate& t) {
    PangoContext* context = gdk_pango_context_get_for_screen(gdk_screen_get_default());
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, ToUtf8(t.typeface).c_str());
    pango_font_description_set_size(font, t.pointSize * PANGO_SCALE);
    pango_font_description_set_weight(font, static_cast<PangoWeight>(WeightOf(t)));
    pango_font_description_set_style(font, t.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    // The 52 letters are laid out as one line; BaseUnitsFromFont derives the units from its pixel
    // width and height.
    pango_layout_set_text(layout, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    pango_font_description_free(font);
    g_object_unref(context);
    return core::BaseUnitsFromFont(width, height);
}

GtkCssProvider* ApplyDialogFont(GtkWidget* window, const res::DialogTemplate& t) {
    // The sheet applies screen-wide, so each window gets a name of its own, and the selector then
    // matches only that window and its descendants.
    static unsigned serial = 0;
    const std::string name = "qv-dialog-" + std::to_string(++serial);
    gtk_widget_set_name(window, name.c_str());
    gchar* css = g_strdup_printf(
        "#%s, #%s * { font-family: \"%s\"; font-size: %upt; font-weight: %d; font-style: %s; }",
        name.c_str(), name.c_str(), ToUtf8(t.typeface).c_str(), static_cast<unsigned>(t.pointSize),
        WeightOf(t), t.italic ? "italic" : "normal");
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    g_free(css);
    // One step above application priority, so that the font wins over rules installed at that
    // level.
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    return provider;
}

void RemoveDialogFont(GtkCssProvider* provider) {
    if (!provider)
        return;
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(),
                                                 GTK_STYLE_PROVIDER(provider));
    // Drops the reference returned by ApplyDialogFont; the screen has just released its own.
    g_object_unref(provider);
}

} // namespace platform::backend
