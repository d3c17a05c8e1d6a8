/*
 * Packs pictures onto one page, copies their pixels there and writes the page as a PNG beside a
 * JSON index. writeAtlas sizes and fills the page, then hands it to writePage, which also takes
 * finished pages and indexes from other builders. Both answer errors as text, and an empty string
 * means success.
 */
#include "tools/content/Atlas.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "tools/content/AtlasPacker.h"

namespace vorlan::content {
namespace {

constexpr int kMaxPage = 4096;

// The smallest power-of-two square page, up to kMaxPage, on which everything fits.
int pageSide(std::vector<PackedRect>& rects) {
    for (int side = 64; side <= kMaxPage; side *= 2) {
        // Both 0 (a picture is too large) and 2 or more pages send the search on; the positions
        // from the last call stay in rects for the caller.
        if (packShelves(rects, side, side) == 1) return side;
    }
    return 0;
}

}  // namespace

std::string writeAtlas(const std::vector<AtlasPicture>& pictures, const std::string& base) {
    std::vector<PackedRect> rects;
    rects.reserve(pictures.size());
    for (const auto& p : pictures) rects.push_back({p.image.width, p.image.height});
    // packShelves answers 0 for an empty list, so that case must not reach pageSide; it gives a 64
    // by 1 page.
    const int side = pictures.empty() ? 64 : pageSide(rects);
    if (side == 0) return "pictures do not fit on one page of " + std::to_string(kMaxPage);
    int usedHeight = 1;
    // Cuts the page off below the lowest picture, keeping 2 rows as its margin.
    for (const auto& r : rects) usedHeight = std::max(usedHeight, r.y + r.height + 2);
    Image page(side, usedHeight);
    Json::Value frames(Json::objectValue);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        blit(pictures[i].image, page, rects[i].x, rects[i].y);
        Json::Value rect(Json::arrayValue);
        for (int v : {rects[i].x, rects[i].y, rects[i].width, rects[i].height}) rect.append(v);
        frames[pictures[i].frameName] = rect;
    }
    Json::Value doc;
    doc["frames"] = frames;
    return writePage(page, base, ".atlas", std::move(doc));
}

std::string writePage(const Image& page, const std::string& base, const std::string& indexExtension,
                      Json::Value index) {
    std::filesystem::path png = base + ".png";
    std::error_code ec;
    std::filesystem::create_directories(png.parent_path(), ec);
    if (!writePng(page, png.string())) return "cannot write " + png.string();
    index["picture"] = png.filename().string();
    std::ofstream out(base + indexExtension, std::ios::trunc);
    out << Json::StyledWriter().write(index);
    return out ? std::string() : "cannot write " + base + indexExtension;
}

}  // namespace vorlan::content
