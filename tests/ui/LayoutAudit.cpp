#include "tests/ui/LayoutAudit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include <cairo.h>
#include <cxxabi.h>

#include "engine/base/Files.h"
#include "engine/scene/Caches.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

namespace vorlan::testing {

namespace {

// Overlaps and cuts thinner than this (scene units) are an edge's anti-aliasing, not a fault.
constexpr float kSlack = 2;
// A node that takes touches and covers more than this share of the window is a page or a map, not a figure.
constexpr float kFigureMostOfWindow = 0.4f;
// A panel or layer covering this share of the window is a page's ground: what was drawn before is hidden.
constexpr float kWholeWindow = 0.9f;
// A pixel this opaque or more is ink (out of 255); the faint rest of a glow or a shadow is not.
constexpr int kInkAlpha = 24;
// Buttons, labels and figures stand this far inside the window's edges (scene units), unless what holds
// them goes on past the edge: a frame drawn against the edge reads as cut.
constexpr float kEdgeMargin = 4;

float area(const Rect& r) {
    return std::max(0.0f, r.size.width) * std::max(0.0f, r.size.height);
}

Rect intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.minX(), b.minX());
    const float bottom = std::max(a.minY(), b.minY());
    const float right = std::min(a.maxX(), b.maxX());
    const float top = std::min(a.maxY(), b.maxY());
    return {{left, bottom}, {std::max(0.0f, right - left), std::max(0.0f, top - bottom)}};
}

bool meets(const Rect& r) {
    return r.size.width > kSlack && r.size.height > kSlack;
}

// A rectangle of a node's own units as an upright box in the scene.
Rect sceneBox(const Node& node, const Rect& local) {
    const Affine world = node.nodeToWorld();
    const std::array<Vec2, 4> corners{world.apply(local.origin), world.apply({local.maxX(), local.minY()}),
                                      world.apply({local.minX(), local.maxY()}),
                                      world.apply({local.maxX(), local.maxY()})};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return {{left, bottom}, {right - left, top - bottom}};
}

Rect contentBox(const Node& node) {
    return sceneBox(node, {{0, 0}, node.contentSize()});
}

// Where each picture really draws: the box of its pixels that are not see-through, read once per file
// from the built pictures.
class InkBook {
  public:
    // The ink of a frame, in its picture's pixels (origin top left); the whole frame when the picture can't
    // be read, and an empty box when the frame is wholly clear.
    PixelRect ink(const SpriteFrame& frame) {
        if (!frame.texture) return {};
        const auto key =
            std::make_tuple(frame.texture->path(), frame.rect.x, frame.rect.y, frame.rect.w, frame.rect.h);
        if (auto it = frames_.find(key); it != frames_.end()) return it->second;
        return frames_[key] = measure(alpha(frame.texture->path()), frame.rect);
    }

  private:
    struct Alpha {
        int width = 0, height = 0;
        std::vector<std::uint8_t> values;
    };
    const Alpha& alpha(const std::string& path) {
        if (auto it = files_.find(path); it != files_.end()) return it->second;
        Alpha& out = files_[path];
        cairo_surface_t* png = cairo_image_surface_create_from_png(files::resourcePath(path).c_str());
        if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
            cairo_image_surface_get_format(png) == CAIRO_FORMAT_ARGB32) {
            cairo_surface_flush(png);
            out.width = cairo_image_surface_get_width(png);
            out.height = cairo_image_surface_get_height(png);
            const int stride = cairo_image_surface_get_stride(png);
            const unsigned char* data = cairo_image_surface_get_data(png);
            out.values.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
            for (int y = 0; y < out.height; ++y) {
                const auto* row =
                    reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
                for (int x = 0; x < out.width; ++x)
                    out.values[static_cast<std::size_t>(y * out.width + x)] =
                        static_cast<std::uint8_t>(row[x] >> 24);
            }
        }
        cairo_surface_destroy(png);
        return out;
    }
    static PixelRect measure(const Alpha& a, const PixelRect& rect) {
        if (a.values.empty()) return rect;  // an opaque format or an unreadable file: the whole frame
        const int x0 = std::max(0, static_cast<int>(rect.x)), y0 = std::max(0, static_cast<int>(rect.y));
        const int x1 = std::min(a.width, static_cast<int>(rect.x + rect.w));
        const int y1 = std::min(a.height, static_cast<int>(rect.y + rect.h));
        int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (a.values[static_cast<std::size_t>(y * a.width + x)] >= kInkAlpha) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        if (right < left) return {rect.x, rect.y, 0, 0};
        return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
                static_cast<float>(bottom - top + 1)};
    }

    std::map<std::string, Alpha> files_;
    std::map<std::tuple<std::string, float, float, float, float>, PixelRect> frames_;
};

InkBook& inkBook() {
    static InkBook book;
    return book;
}

// The part of a sprite's box that its picture draws, in the scene.
Rect spriteInk(const Sprite& sprite) {
    const SpriteFrame& frame = sprite.frame();
    const Size size = sprite.contentSize();
    if (!frame.texture || frame.rect.w <= 0 || frame.rect.h <= 0) return contentBox(sprite);
    const PixelRect ink = inkBook().ink(frame);
    const float sx = size.width / frame.rect.w, sy = size.height / frame.rect.h;
    float left = (ink.x - frame.rect.x) * sx, right = left + ink.w * sx;
    float top = size.height - (ink.y - frame.rect.y) * sy, bottom = top - ink.h * sy;
    if (sprite.flipX()) std::tie(left, right) = std::make_pair(size.width - right, size.width - left);
    if (sprite.flipY()) std::tie(bottom, top) = std::make_pair(size.height - top, size.height - bottom);
    return sceneBox(sprite, {{left, bottom}, {right - left, top - bottom}});
}

Rect unite(const Rect& a, const Rect& b) {
    if (area(a) <= 0) return b;
    if (area(b) <= 0) return a;
    const float left = std::min(a.minX(), b.minX()), bottom = std::min(a.minY(), b.minY());
    return {{left, bottom}, {std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - bottom}};
}

// What a node and everything below it draws: its pictures' ink and its text's, in the scene.
Rect drawnBox(const Node& node) {
    if (!node.visible() || node.opacity() == 0) return {};
    Rect box;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->hasPicture()) {
        box = spriteInk(*sprite);
    } else if (const auto* label = dynamic_cast<const Label*>(&node); label && !label->text().empty()) {
        box = sceneBox(node, label->inkRect());
    } else if (dynamic_cast<const Scale9Sprite*>(&node) || dynamic_cast<const LayerColor*>(&node)) {
        box = contentBox(node);
    }
    for (const auto& child : node.children()) box = unite(box, drawnBox(*child));
    return box;
}

// The window in scene units.
Rect windowBox() {
    const Director& d = Director::shared();
    const Size pixels = d.windowPixels();
    const Vec2 lowerLeft = d.windowToScene({0, pixels.height});
    const Vec2 upperRight = d.windowToScene({pixels.width, 0});
    return {lowerLeft, {upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y}};
}

std::string pictureName(const Node& node) {
    if (const auto* s = dynamic_cast<const Sprite*>(&node)) return s->frame().name;
    if (const auto* s = dynamic_cast<const Scale9Sprite*>(&node)) return s->frame().name;
    return {};
}

// A row by the first name or picture found in it, else by its number.
std::string cellName(const TableViewCell& cell) {
    std::vector<const Node*> todo{&cell};
    while (!todo.empty()) {
        const Node* n = todo.front();
        todo.erase(todo.begin());
        if (n != &cell && !n->name().empty()) return n->name();
        if (const std::string picture = pictureName(*n); !picture.empty()) return picture;
        for (const auto& c : n->children()) todo.push_back(c.get());
    }
    return "row " + std::to_string(cell.index());
}

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

bool descends(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

// A node that has no name of its own goes by its class.
std::string className(const Node& node) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(node).name();
    std::free(name);
    return out.substr(out.find_last_of(':') == std::string::npos ? 0 : out.find_last_of(':') + 1);
}

// The names of a node's ancestors and its own, outermost first: "UITown/menu/btn_set".
std::string pathOf(const Node* node) {
    std::vector<std::string> names;
    for (const Node* n = node; n; n = n->parent())
        if (!n->name().empty()) names.push_back(n->name());
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    return out;
}

struct Listening {
    bool any = false;
    bool claimsEverything = false;
    bool named = false;  // a figure the test names, whatever it holds
};

// Whether text or a button stands anywhere below the node: then the node is a panel that takes touches,
// not a figure.
bool holdsControls(const Node& node) {
    return std::any_of(node.children().begin(), node.children().end(), [](const auto& c) {
        return dynamic_cast<const MenuItem*>(c.get()) || dynamic_cast<const Label*>(c.get()) ||
               holdsControls(*c);
    });
}

class Collector {
  public:
    explicit Collector(std::span<const Node* const> figures) : window_(windowBox()) {
        for (const TouchListener* l : Director::shared().touches().listeners()) {
            auto& entry = listening_[l->node()];
            entry.any = true;
            entry.claimsEverything = entry.claimsEverything || l->claimsEverything;
        }
        for (const Node* figure : figures) listening_[figure].any = listening_[figure].named = true;
    }

    std::vector<AuditItem> run(Node* scene) {
        if (scene) visit(*scene, window_, nullptr, false);
        return std::move(items_);
    }

  private:
    void visit(Node& node, const Rect& clip, Node* clipper, bool insideButton) {
        if (!node.visible() || node.opacity() == 0) return;
        const auto heard = listening_.find(&node);
        // Whatever was drawn so far lies below a box that takes every touch.
        if (heard != listening_.end() && heard->second.claimsEverything) {
            items_.clear();
            addModal(node);
        }

        Rect childClip = clip;
        Node* childClipper = clipper;
        if (node.clipsChildren()) {
            childClip = intersect(clip, contentBox(node));
            childClipper = &node;
        }
        const bool button = insideButton || dynamic_cast<MenuItem*>(&node) != nullptr;
        const auto& children = node.children();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
            visit(*children[i], childClip, childClipper, button);
        const bool figure = heard != listening_.end() && heard->second.any &&
                            !heard->second.claimsEverything && (heard->second.named || !holdsControls(node));
        judge(node, clip, clipper, insideButton, figure);
        for (; i < children.size(); ++i) visit(*children[i], childClip, childClipper, button);
    }

    void judge(Node& node, const Rect& clip, Node* clipper, bool insideButton, bool listens) {
        AuditItem item{&node, Shown::Panel, {}, clip, clipper, 0, {}};
        if (dynamic_cast<MenuItem*>(&node)) {
            item.kind = Shown::Button;
            const Sprite* image = static_cast<MenuItem&>(node).normalImage();
            item.rect = image && image->hasPicture() ? drawnBox(*image) : contentBox(node);
            item.what = node.name().empty() && image ? image->frame().name : node.name();
        } else if (auto* label = dynamic_cast<Label*>(&node)) {
            if (isBlank(label->text())) return;
            item.kind = Shown::Label;
            item.rect = sceneBox(node, label->inkRect());
            item.what = "\"" + label->text() + "\"";
        } else if (insideButton) {
            return;  // a button's own pictures
        } else if (auto* layer = dynamic_cast<LayerColor*>(&node)) {
            item.rect = contentBox(*layer);
            item.what = node.name().empty() ? "colour layer" : node.name();
        } else if (auto* cell = dynamic_cast<TableViewCell*>(&node); cell && !holdsControls(*cell)) {
            // A list's row of pictures takes its taps through the list (a row of buttons and labels is
            // judged by those).
            item.kind = Shown::Figure;
            item.rect = drawnBox(*cell);
            if (area(item.rect) <= 0) return;
            item.what = cellName(*cell);
        } else if (listens && !dynamic_cast<Menu*>(&node) && !dynamic_cast<ScrollView*>(&node)) {
            if (area(contentBox(node)) > kFigureMostOfWindow * area(window_)) return;
            item.rect = drawnBox(node);
            if (area(item.rect) <= 0) item.rect = contentBox(node);
            if (area(item.rect) <= 0) return;
            item.kind = Shown::Figure;
            item.what = !node.name().empty()         ? node.name()
                        : !pictureName(node).empty() ? pictureName(node)
                                                     : className(node);
        } else {
            const std::string picture = pictureName(node);
            if (picture.empty()) return;
            item.rect = contentBox(node);
            if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) item.rect = spriteInk(*sprite);
            item.what = node.name().empty() ? picture : node.name();
        }
        if (item.kind == Shown::Panel && coversWindow(item.rect)) {
            hideAllBelow(node);
            return;
        }
        item.order = next_++;
        items_.push_back(std::move(item));
    }

    // A ground or a dimmer over the whole window hides what was drawn before it, but not the box that
    // it belongs to.
    void hideAllBelow(const Node& ground) {
        std::erase_if(items_, [&](const AuditItem& item) { return !descends(&ground, item.node); });
    }

    // A box that takes every touch, by what it draws apart from its dimmer.
    void addModal(Node& node) {
        Rect box;
        std::vector<const Node*> todo{&node};
        while (!todo.empty()) {
            const Node* n = todo.back();
            todo.pop_back();
            if (!n->visible() || n->opacity() == 0) continue;
            if (n != &node && coversWindow(contentBox(*n))) continue;
            if (const auto* sprite = dynamic_cast<const Sprite*>(n); sprite && sprite->hasPicture())
                box = unite(box, spriteInk(*sprite));
            else if (dynamic_cast<const Scale9Sprite*>(n) || dynamic_cast<const LayerColor*>(n))
                box = unite(box, contentBox(*n));
            for (const auto& c : n->children()) todo.push_back(c.get());
        }
        if (area(box) <= 0) return;
        AuditItem item{&node, Shown::Modal, box, window_, nullptr, next_++, {}};
        item.what = node.name().empty() ? className(node) : node.name();
        items_.push_back(std::move(item));
    }

    bool coversWindow(const Rect& r) const {
        return area(intersect(r, window_)) >= kWholeWindow * area(window_);
    }

    Rect window_;
    std::map<const Node*, Listening> listening_;
    std::vector<AuditItem> items_;
    std::size_t next_ = 0;
};

// Whether there is more to scroll to beyond one edge of an item's clip: the list's container, or for the
// window a map or page that pans, reaches past that edge.
enum class Edge { Left, Right, Bottom, Top };

float past(const Rect& outer, const Rect& inner, Edge edge) {
    switch (edge) {
        case Edge::Left:
            return inner.minX() - outer.minX();
        case Edge::Right:
            return outer.maxX() - inner.maxX();
        case Edge::Bottom:
            return inner.minY() - outer.minY();
        case Edge::Top:
            return outer.maxY() - inner.maxY();
    }
    return 0;
}

// The ancestor of an item that reaches past its clip's edge, a map or page that pans on that way; or null.
const Node* panningAncestor(const AuditItem& item, Edge edge) {
    // A list has more that way while its container reaches past its view. (So at its end, a row that a view
    // hanging off the window leaves outside the window stays out of sight.)
    if (auto* list = dynamic_cast<ScrollView*>(item.clipper))
        return past(contentBox(*list->container()), contentBox(*list), edge) > kSlack ? list->container()
                                                                                      : nullptr;
    for (const Node* n = item.node->parent(); n && n != item.clipper; n = n->parent()) {
        if (past(contentBox(*n), item.clip, edge) > kSlack) return n;
    }
    return nullptr;
}

bool moreBeyond(const AuditItem& item, Edge edge) {
    return panningAncestor(item, edge) != nullptr;
}

// A figure on a map that pans comes out from under a fixed cover when the map moves on towards that
// cover's side of the window; only at the map's end does the cover hide it for good.
bool pansOutFromUnder(const AuditItem& under, const AuditItem& over, const Rect& overlap,
                      const Rect& window) {
    constexpr std::array edges{Edge::Left, Edge::Right, Edge::Bottom, Edge::Top};
    Edge nearest = Edge::Left;
    float best = 1e9f;
    for (Edge e : edges) {
        const float d = past(window, overlap, e);
        if (d < best) best = d, nearest = e;
    }
    const Node* map = panningAncestor(under, nearest);
    return map && !descends(over.node, map);
}

std::string describe(const AuditItem& item) {
    const std::string path = pathOf(item.node->parent());
    return (path.empty() ? "" : path + "/") + item.what;
}

bool judged(Shown kind) {
    return kind == Shown::Button || kind == Shown::Label || kind == Shown::Figure;
}

// Whether anything of the node or below it is drawn: a touch area of its own draws nothing and covers
// nothing.
bool drawsSomething(const Node& node) {
    if (!node.visible() || node.opacity() == 0) return false;
    if (!pictureName(node).empty() || dynamic_cast<const LayerColor*>(&node)) return true;
    if (const auto* label = dynamic_cast<const Label*>(&node); label && !isBlank(label->text())) return true;
    return std::any_of(node.children().begin(), node.children().end(),
                       [](const auto& c) { return drawsSomething(*c); });
}

bool covers(const AuditItem& item) {
    if (item.kind == Shown::Modal) return false;
    return item.kind != Shown::Figure || drawsSomething(*item.node);
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// A cover that is the item's own: its caption, a label's outline drawn again beside it.
bool ownCover(const AuditItem& under, const AuditItem& over) {
    if (descends(over.node, under.node) || descends(under.node, over.node)) return true;
    if (under.kind == Shown::Button && over.kind == Shown::Label && inside(over.rect, under.rect))
        return true;
    if (under.kind == Shown::Label && over.kind == Shown::Label && under.what == over.what) {
        return std::abs(under.rect.minX() - over.rect.minX()) <= 3 &&
               std::abs(under.rect.minY() - over.rect.minY()) <= 3;
    }
    return false;
}

bool isKept(std::span<const KeptOverlap> table, const std::string& screen, const std::string& under,
            const std::string& over) {
    return std::any_of(table.begin(), table.end(), [&](const KeptOverlap& k) {
        return screen.find(k.screen) != std::string::npos && under.find(k.under) != std::string::npos &&
               over.find(k.over) != std::string::npos;
    });
}

}  // namespace

// Pairs that lie one over the other on purpose, on every screen.
constexpr std::array kKept{
    // A selection frame marks the chosen tab, hero or item by lying over it.
    KeptOverlap{"", "", "sp_selete", "the selection frame of a tab"},
    KeptOverlap{"", "", "sp_chose", "the selection frame of a hero or item"},
    // The hero strip shades its last portrait when more lie beyond, to say that it scrolls.
    KeptOverlap{"", "icon/portrait/", "strip_more", "the strip's shade over its end"},
    KeptOverlap{"", "\"", "strip_more", "the strip's shade over its end"},
    // The new-game page marks the chosen captain's portrait with a ring laid over it.
    KeptOverlap{"", "mi_leader", "chose_mark", "the ring of the chosen captain"},
    // An item icon's stack count stands at its fixed place over the lower left of the item's picture.
    KeptOverlap{"", "icon/item/", "\"x", "an icon's own count"},
    // The chapter map lights the chosen copy with its pressed picture laid over its button.
    KeptOverlap{"", "nd_add/copy_", "copy_icon_", "the light on the chosen copy"},
    // A formation's slot in the editor's list shows the formation's open cells on its face, and the
    // formation in use carries its check mark there.
    KeptOverlap{"", "mi_zx", "copy/grid_position.png", "a formation slot's own map of its cells"},
    KeptOverlap{"", "mi_zx", "sp_gou", "the check mark of the formation in use"},
    // The auto-battle writes how many fights it has fought in the empty place of its result's confirm
    // button: the count belongs to the result it stands on.
    KeptOverlap{"auto-battle", "UIBattleResult", "战斗次数", "the auto-battle's count on its result"},
    // A tower floor's number stands at its fixed place at the left of the guard's fixed place; the
    // broadest guards (the coral golem, the sea snake) reach under it, and it is drawn over them with its
    // shadow.
    KeptOverlap{"tower level", "tb_floors/AniSprite", "层\"", "a floor's number beside its guard"},
    // On the favour screen a gift's count stands on a dark plate of its own in the picture's corner.
    KeptOverlap{"", "icon/item/", "count_plate", "the plate of an icon's own count"},
    // The leader's two skill buttons are the frames of the skill icons drawn on them, at one place.
    KeptOverlap{"", "nd_actor/mi_", "icon/skill/", "a skill button's own icon"},
    // The star chart marks its pressed chart button by a ring over it.
    KeptOverlap{"", "m_chosemi/mi_chart", "nd_mid/ast_", "the marker of the pressed chart button"},
    // The island's pets walk about at random, each drawn in front of those standing higher: one passing in
    // front hides another's name for a moment, with its picture or its own name.
    KeptOverlap{"", "sp_back/\"", "sp_back/pet", "a pet walking in front of another's name"},
    KeptOverlap{"", "sp_back/\"", "sp_back/\"", "a pet's name passing in front of another's"},
};

std::span<const KeptOverlap> keptOverlaps() {
    return kKept;
}

std::vector<AuditItem> auditItems(std::span<const Node* const> figures) {
    return Collector(figures).run(Director::shared().runningScene());
}

AuditCount& auditCount() {
    static AuditCount count;
    return count;
}

std::vector<std::string> auditLayout(const std::string& screen, const Node* only,
                                     std::span<const KeptOverlap> kept,
                                     std::span<const Node* const> figures) {
    const std::vector<AuditItem> items = auditItems(figures);
    const Rect window = windowBox();
    std::vector<std::string> faults;
    auto& count = auditCount();
    ++count.screens;
    constexpr std::array edges{Edge::Left, Edge::Right, Edge::Bottom, Edge::Top};
    constexpr std::array<const char*, 4> edgeNames{"left", "right", "bottom", "top"};
    for (std::size_t a = 0; a < items.size(); ++a) {
        const AuditItem& under = items[a];
        if (under.kind == Shown::Modal) {
            // Another's button or label over a box that takes every touch.
            for (std::size_t b = a + 1; b < items.size(); ++b) {
                const AuditItem& over = items[b];
                if ((over.kind != Shown::Button && over.kind != Shown::Label) ||
                    descends(over.node, under.node))
                    continue;
                if (only && !descends(over.node, only)) continue;
                if (!meets(intersect(under.rect, intersect(over.rect, over.clip)))) continue;
                const std::string u = describe(under), o = describe(over);
                if (isKept(kept, screen, u, o)) continue;
                faults.push_back(screen + ": " + o + " stands over " + u + ", which takes every touch");
            }
            continue;
        }
        if (!judged(under.kind) || (only && !descends(under.node, only))) continue;
        ++count.items;
        const Rect seen = intersect(under.rect, under.clip);
        // Cut: the clip ends across it with nothing beyond to scroll to.
        for (std::size_t e = 0; e < edges.size(); ++e) {
            const float out = -past(under.clip, under.rect, edges[e]);
            const bool atWindowsEdge = std::abs(past(window, under.clip, edges[e])) <= kSlack;
            const bool againstWindow = atWindowsEdge && meets(seen) && out > -kEdgeMargin && out <= kSlack;
            if ((out <= kSlack && !againstWindow) || moreBeyond(under, edges[e])) continue;
            if (againstWindow) {
                faults.push_back(screen + ": " + describe(under) + " touches the " + edgeNames[e] +
                                 " edge of the window");
                continue;
            }
            std::ostringstream line;
            line << screen << ": " << describe(under) << (meets(seen) ? " is cut " : " is out of sight ")
                 << std::lround(out) << " past the " << edgeNames[e] << " edge of "
                 << (under.clipper ? "its list" : "the window");
            faults.push_back(line.str());
        }
        if (!meets(seen)) continue;
        // Covered: something drawn later lies over it.
        for (std::size_t b = a + 1; b < items.size(); ++b) {
            const AuditItem& over = items[b];
            if (!covers(over) || ownCover(under, over)) continue;
            const Rect overlap = intersect(seen, intersect(over.rect, over.clip));
            if (!meets(overlap) || pansOutFromUnder(under, over, overlap, window)) continue;
            const std::string u = describe(under), o = describe(over);
            if (isKept(kept, screen, u, o)) continue;
            std::ostringstream line;
            line << screen << ": " << u << " lies under " << o << " (" << std::lround(overlap.size.width)
                 << " x " << std::lround(overlap.size.height) << ")";
            faults.push_back(line.str());
        }
    }
    return faults;
}

}  // namespace vorlan::testing
