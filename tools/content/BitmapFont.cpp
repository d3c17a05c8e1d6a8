/*
 * Draws a set of characters into a grid of equal cells and writes the page with a JSON index of
 * where each glyph lies and how far it advances. writeBitmapFont has readStyle check the source
 * first, then lets drawGlyph paint each cell through cairo straight into the page's pixels, and
 * ends in writePage. The font size must be set before any extents are read, and drawing must be
 * finished before the page is written.
 */
#include "tools/content/BitmapFont.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "tools/content/Atlas.h"
#include "tools/content/Image.h"

namespace vorlan::content {
namespace {

// Channels run from 0 to 1, as cairo takes them.
struct Rgb {
    double r = 1, g = 1, b = 1;
};

// Takes exactly seven characters, with hex digits in either case, and leaves out alone on failure.
// "#ff8000" becomes 1, 128 / 255 = 0.502 and 0.
bool parseColour(const std::string& text, Rgb& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                                                                : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    out = {((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0};
    return true;
}

// The characters of a UTF-8 text, each as its own UTF-8 string.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte tells the length: C3 is below E0, so the two bytes C3 A9 make one
        // character. The text is taken to be valid UTF-8; substr stops at its end if the last
        // character is cut short.
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// What a font source asks for.
struct FontStyle {
    std::vector<std::string> glyphs;
    int size = 30;
    double outline = 3;
    Rgb top, bottom, edge{0, 0, 0};
};

// Reads the source's characters, size and colours; answers an error, or empty.
std::string readStyle(const Json::Value& src, FontStyle& style) {
    // Missing members take the defaults given here. The checks come before any page is made, and a
    // text that is not empty gives at least one glyph, so the page has at least one row.
    const std::string chars = src.get("chars", "").asString();
    style.size = src.get("size", 30).asInt();
    style.outline = src.get("outlineWidth", 3).asDouble();
    if (chars.empty() || style.size < 6 || style.size > 200)
        return "needs \"chars\" and a \"size\" from 6 to 200";
    if (!parseColour(src.get("top", "#ffffff").asString(), style.top) ||
        !parseColour(src.get("bottom", "#ffffff").asString(), style.bottom) ||
        !parseColour(src.get("outline", "#000000").asString(), style.edge))
        return "colours are written #rrggbb";
    style.glyphs = characters(chars);
    return {};
}

// Draws one glyph into its cell at (x0, y0), outline first, then the gradient fill; answers its entry
// [x, y, width, height, 0, 0, advance].
Json::Value drawGlyph(cairo_t* cr, const FontStyle& style, const cairo_font_extents_t& font,
                      const std::string& glyph, double x0, double y0) {
    const double outline = style.outline;
    const double baseline = outline + font.ascent;
    cairo_text_extents_t ext;
    cairo_text_extents(cr, glyph.c_str(), &ext);
    // Taking off the bearing puts the left edge of the ink, not the pen, one outline inside the
    // cell. With x0 = 0, an outline of 3 and a bearing of 2, the pen starts at 1 and the ink at 3.
    const double penX = x0 + outline - ext.x_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, penX, y0 + baseline);
    cairo_text_path(cr, glyph.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A stroke is centred on its path, so twice the width leaves one outline outside the shape;
    // the fill covers the inner half.
    cairo_set_line_width(cr, 2 * outline);
    cairo_set_source_rgb(cr, style.edge.r, style.edge.g, style.edge.b);
    // Keeps the path for the fill below; a plain stroke would clear it.
    cairo_stroke_preserve(cr);
    // Runs from the ascent down to the baseline, so glyphs share one gradient whatever their
    // height. Parts below the baseline take the bottom colour.
    std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> fill(
        cairo_pattern_create_linear(0, y0 + baseline - font.ascent, 0, y0 + baseline),
        &cairo_pattern_destroy);
    cairo_pattern_add_color_stop_rgb(fill.get(), 0, style.top.r, style.top.g, style.top.b);
    cairo_pattern_add_color_stop_rgb(fill.get(), 1, style.bottom.r, style.bottom.g, style.bottom.b);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    // The ink plus an outline on each side. A space has no ink, yet gets a box two outlines wide
    // and keeps its advance.
    const int width = static_cast<int>(std::ceil(ext.width + 2 * outline));
    const int height = static_cast<int>(std::ceil(font.ascent + font.descent + 2 * outline));
    Json::Value g(Json::arrayValue);
    for (int v : {static_cast<int>(x0), static_cast<int>(y0), width, height, 0, 0,
                  static_cast<int>(std::lround(ext.x_advance + outline))})
        g.append(v);
    return g;
}

}  // namespace

std::string writeBitmapFont(const Json::Value& src, const std::string& base) {
    FontStyle style;
    if (std::string error = readStyle(src, style); !error.empty()) return error;
    const double outline = style.outline;
    // Size 30 with an outline of 3 gives cells of 39 + 6 = 45 and a page 16 * 45 = 720 wide.
    const int cell = static_cast<int>(std::ceil(style.size * 1.3 + 2 * outline));
    const auto& glyphs = style.glyphs;
    const int columns = 16;
    // Rounds up: 95 glyphs need (95 + 15) / 16 = 6 rows.
    const int rows = static_cast<int>((glyphs.size() + columns - 1) / columns);
    Image page(cell * columns, cell * rows);
    // The surface borrows page's pixels without a copy, at 4 bytes each. It is declared after page
    // so that it is destroyed first, and page must not be resized while it lives.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(page.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, page.width, page.height, page.width * 4),
        &cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_select_font_face(
        cr, src.get("face", "DejaVu Sans").asCString(), CAIRO_FONT_SLANT_NORMAL,
        src.get("bold", true).asBool() ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);

    Json::Value out(Json::objectValue);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const double x0 = static_cast<double>(i % columns) * cell,
                     y0 = static_cast<double>(i / columns) * cell;
        // A character listed twice is drawn twice, and its entry names the later cell.
        out[glyphs[i]] = drawGlyph(cr, style, font, glyphs[i], x0, y0);
    }
    cairo_destroy(cr);
    // Cairo may hold back drawing until the flush, so it comes before writePage reads the pixels.
    cairo_surface_flush(surface.get());

    Json::Value doc;
    // The same sum as the height in drawGlyph, so a line is as tall as a glyph's box.
    doc["lineHeight"] = static_cast<int>(std::ceil(font.ascent + font.descent + 2 * outline));
    doc["glyphs"] = out;
    return writePage(page, base, ".fnt", std::move(doc));
}

}  // namespace vorlan::content
