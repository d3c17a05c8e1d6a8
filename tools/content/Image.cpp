/*
 * Turns SVG text into pixels through librsvg and cairo, writes pixels out as PNG, and copies,
 * measures and scales pictures. Where cairo is used, surfaceOver wraps an Image's own buffer, so
 * drawing on the surface changes the Image directly. The Image must therefore outlive its surface
 * and keep its size meanwhile.
 */
#include "tools/content/Image.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

namespace vorlan::content {
namespace {

// RsvgHandle is a GObject, released by dropping its reference; unique_ptr skips the call for a
// null handle.
struct GObjectDeleter {
    void operator()(gpointer p) const { g_object_unref(p); }
};
using Handle = std::unique_ptr<RsvgHandle, GObjectDeleter>;

// A cairo surface over the image's own pixels.
std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surfaceOver(Image& image) {
    // The stride is width * 4 because the rows of an Image follow each other without padding, and
    // cairo accepts any multiple of 4 for ARGB32.
    return {
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4),
        &cairo_surface_destroy};
}

}  // namespace

bool renderSvg(const std::string& svg, int width, int height, Image& out, std::string& error) {
    GError* gerror = nullptr;
    Handle handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror));
    if (!handle) {
        error = gerror ? gerror->message : "unreadable SVG";
        if (gerror) g_error_free(gerror);
        return false;
    }
    // An SVG that does not parse leaves out untouched; one that fails while rendering has already
    // replaced it with a new picture.
    out = Image(width, height);
    auto surface = surfaceOver(out);
    cairo_t* cr = cairo_create(surface.get());
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    bool ok = rsvg_handle_render_document(handle.get(), cr, &viewport, &gerror);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    if (!ok) {
        error = gerror ? gerror->message : "SVG does not render";
        if (gerror) g_error_free(gerror);
    }
    return ok;
}

void svgSize(const std::string& svg, int& width, int& height) {
    width = height = 0;
    Handle handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr));
    if (!handle) return;
    gdouble w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h)) {
        // Adding 0.5 before the cast rounds to the nearest pixel: 99.6 becomes 100, 99.4 becomes
        // 99.
        width = static_cast<int>(w + 0.5);
        height = static_cast<int>(h + 0.5);
    }
}

bool writePng(const Image& image, const std::string& path) {
    // Cairo needs writable pixels even to read them, so a const image is copied first.
    Image copy = image;
    auto surface = surfaceOver(copy);
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void blit(const Image& src, Image& dst, int x, int y) {
    for (int row = 0; row < src.height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= dst.height) continue;
        for (int col = 0; col < src.width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= dst.width) continue;
            // Pixels are replaced, not blended: transparent ones in src erase what dst held there.
            dst.at(tx, ty) = src.at(col, row);
        }
    }
}

bool opaqueBounds(const Image& image, int& x, int& y, int& w, int& h) {
    // The limits start inverted, so maxX still at -1 means no visible pixel was met. Visible
    // columns 3 to 7 give x = 3 and w = 7 - 3 + 1 = 5.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int row = 0; row < image.height; ++row) {
        for (int col = 0; col < image.width; ++col) {
            if ((image.at(col, row) >> 24) == 0) continue;
            minX = std::min(minX, col);
            maxX = std::max(maxX, col);
            minY = std::min(minY, row);
            maxY = std::max(maxY, row);
        }
    }
    if (maxX < 0) return false;
    x = minX;
    y = minY;
    w = maxX - minX + 1;
    h = maxY - minY + 1;
    return true;
}

}  // namespace vorlan::content

namespace vorlan::content {

Image scaledCrop(const Image& src, double factor, int x, int y, int w, int h) {
    Image out(w, h);
    Image copy = src;
    auto from = surfaceOver(copy);
    auto to = surfaceOver(out);
    cairo_t* cr = cairo_create(to.get());
    // The shift comes before the scale, so x and y count in enlarged pixels: with factor 2 and x =
    // 10, source column 8 lands at 8 * 2 - 10 = 6.
    cairo_translate(cr, -x, -y);
    cairo_scale(cr, factor, factor);
    cairo_set_source_surface(cr, from.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(to.get());
    return out;
}

}  // namespace vorlan::content
