/*
 * Sorts the rectangles by height and lays them left to right in rows, opening a new row or page
 * when one is full.
 */
#include "tools/content/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace vorlan::content {

int packShelves(std::vector<PackedRect>& rects, int pageWidth, int pageHeight, int gap) {
    // Sorting indices leaves rects in the caller's order, which writeAtlas needs to match them to
    // its pictures.
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rects[a].height > rects[b].height; });
    int page = 0, x = gap, y = gap, shelf = 0;
    for (std::size_t i : order) {
        PackedRect& r = rects[i];
        if (r.width + 2 * gap > pageWidth || r.height + 2 * gap > pageHeight) return 0;
        // On a page 64 wide with gap 2, two rectangles 30 wide take two shelves: the second would
        // end at 34 + 30 + 2 = 66.
        if (x + r.width + gap > pageWidth) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        if (y + r.height + gap > pageHeight) {
            ++page;
            x = gap;
            y = gap;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        r.page = page;
        x += r.width + gap;
        shelf = std::max(shelf, r.height);
    }
    return rects.empty() ? 0 : page + 1;
}

}  // namespace vorlan::content
