#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorlan::content {

// A picture in memory: premultiplied ARGB, one 32-bit word a pixel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0u) {}
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Draws an SVG document at the given size; false with a reason when it does not parse.
bool renderSvg(const std::string& svg, int width, int height, Image& out, std::string& error);

// The size the SVG document asks for (its width and height attributes), or 0 × 0.
void svgSize(const std::string& svg, int& width, int& height);

// Writes a PNG file; false when it cannot be written.
bool writePng(const Image& image, const std::string& path);

// Copies src into dst with its top-left corner at (x, y); parts outside dst are dropped.
void blit(const Image& src, Image& dst, int x, int y);

// The smallest rectangle holding every pixel that is not fully transparent; false for an empty picture.
bool opaqueBounds(const Image& image, int& x, int& y, int& w, int& h);

}  // namespace vorlan::content

namespace vorlan::content {

// The picture drawn `factor` times larger (smoothly), then cut to the rectangle (x, y, w, h) of the result.
Image scaledCrop(const Image& src, double factor, int x, int y, int w, int h);

}  // namespace vorlan::content
