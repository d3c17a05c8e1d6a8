#pragma once
#include <string>
#include <vector>

namespace vorlan::content {

// Places rectangles on pages of a fixed size, shelf by shelf, tallest first, with a gap between them so
// that filtering never bleeds a neighbour in.
struct PackedRect {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int page = 0;
};

// Packs in place; answers the number of pages, or 0 when a rectangle is larger than a page.
int packShelves(std::vector<PackedRect>& rects, int pageWidth, int pageHeight, int gap = 2);

}  // namespace vorlan::content
