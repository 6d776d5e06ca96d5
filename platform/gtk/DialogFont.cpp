#include "DialogFont.h"

#include "Diagnose.h"
#include "Text.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace platform::backend {
namespace {

constexpr int kNormalWeight = 400;

// A template weight of 0 means no preference and becomes 400, the normal weight.
int WeightOf(const res::DialogTemplate& t) {
    return t.weight == 0 ? kNormalWeight : static_cast<int>(t.weight);
}

// Whether fontconfig has any font to draw the face with: the face itself or
// one it stands in with. Without one, the toolkit draws boxes whose size
// has nothing to do with the face's.
bool FontFor(const std::string& face) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    const bool found = match != nullptr &&
                       FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                       file != nullptr && *file != '\0';
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

// The answer of FontFor, asked once a face.
bool FaceDrawable(const std::string& face) {
    static std::map<std::string, bool> known;
    const auto [entry, added] = known.try_emplace(face, false);
    if (added)
        entry->second = FontFor(face);
    return entry->second;
}

// What a label's style puts around its text: its margin, border and padding.
int StyleExtent(GtkWidget* label, GtkOrientation orientation) {
    GtkStyleContext* style = gtk_widget_get_style_context(label);
    const GtkStateFlags state = gtk_style_context_get_state(style);
    GtkBorder margin{};
    GtkBorder border{};
    GtkBorder padding{};
    gtk_style_context_get_margin(style, state, &margin);
    gtk_style_context_get_border(style, state, &border);
    gtk_style_context_get_padding(style, state, &padding);
    return orientation == GTK_ORIENTATION_HORIZONTAL
               ? margin.left + margin.right + border.left + border.right + padding.left +
                     padding.right
               : margin.top + margin.bottom + border.top + border.bottom + padding.top +
                     padding.bottom;
}

void NoRoomAcross(GtkWidget* label, gint* minimum, gint* natural) {
    *minimum = *natural = StyleExtent(label, GTK_ORIENTATION_HORIZONTAL);
}

void NoRoomDown(GtkWidget* label, gint* minimum, gint* natural) {
    *minimum = *natural = StyleExtent(label, GTK_ORIENTATION_VERTICAL);
}

void NoRoomAcrossFor(GtkWidget* label, gint, gint* minimum, gint* natural) {
    NoRoomAcross(label, minimum, natural);
}

void NoRoomDownFor(GtkWidget* label, gint, gint* minimum, gint* natural) {
    NoRoomDown(label, minimum, natural);
}

void NoRoomDownWithBaseline(GtkWidget* label, gint, gint* minimum, gint* natural,
                            gint* minimumBaseline, gint* naturalBaseline) {
    NoRoomDown(label, minimum, natural);
    *minimumBaseline = -1;
    *naturalBaseline = -1;
}

// Without a font the toolkit measures text by the boxes it would draw, whose
// sizes are garbage (lines some 100,000 pixels high): a label would stretch
// its dialog to the largest window X allows. Nothing can be drawn anyway, so
// a label takes no room beyond its style's and the controls keep their own
// sizes.
void LabelsTakeNoRoom() {
    auto* label = GTK_WIDGET_CLASS(g_type_class_ref(GTK_TYPE_LABEL));
    label->get_preferred_width = NoRoomAcross;
    label->get_preferred_height = NoRoomDown;
    label->get_preferred_width_for_height = NoRoomAcrossFor;
    label->get_preferred_height_for_width = NoRoomDownFor;
    label->get_preferred_height_and_baseline_for_width = NoRoomDownWithBaseline;
}

// The units the face has at the screen's resolution where it is drawn as
// the platform draws it, its cells half as wide as its lines are high: the
// dialog keeps the size its template gives it.
core::DialogBaseUnits UnitsWithoutTheFace(const res::DialogTemplate& t) {
    double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
    if (dpi <= 0)
        dpi = 96;
    const int lineHeight = static_cast<int>(std::lround(t.pointSize * dpi / 72));
    return core::DialogBaseUnits{(lineHeight + 1) / 2, lineHeight};
}

} // namespace

core::DialogBaseUnits MeasureDialogBaseUnits(const res::DialogTemplate& t) {
    const std::string face = ToUtf8(t.typeface);
    if (!FaceDrawable(face)) {
        // Said once a face, however many dialogs ask for it.
        static std::set<std::string> told;
        if (told.insert(face).second) {
            LabelsTakeNoRoom();
            core::Diagnose("no font for the dialog face \"" + face + "\" (" +
                           std::to_string(t.pointSize) +
                           " pt): its text cannot be drawn; the dialogs keep their size");
        }
        return UnitsWithoutTheFace(t);
    }
    PangoContext* context = gdk_pango_context_get_for_screen(gdk_screen_get_default());
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, face.c_str());
    pango_font_description_set_size(font, t.pointSize * PANGO_SCALE);
    pango_font_description_set_weight(font, static_cast<PangoWeight>(WeightOf(t)));
    pango_font_description_set_style(font, t.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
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
