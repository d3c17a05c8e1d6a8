/*
 * Stands in for the window, the network and the player, so that scenes run without devices. The
 * renderer gathers drawing calls in a working list, and endFrame() publishes it as the frame that
 * find() searches. A texture is a number mapped to its path or its text, and recorded quads carry
 * that name. HTTP requests wait in a queue until poll() answers them. The simulate functions turn
 * scene points into window pixels and pass them to the Director's input methods, so fitting and
 * dispatch run as they do for a real host.
 */
#include "engine/scene/Headless.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "engine/scene/Caches.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

namespace vorlan {

void HeadlessRenderer::addImage(const std::string& path, int width, int height) {
    images_[path] = {width, height};
}

namespace {
// The size from a PNG file's header, or nothing.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A PNG opens with an 8-byte signature, then the header chunk's length and type (4 bytes
    // each), then width and height at offsets 16 and 20. A file shorter than 24 bytes counts as no
    // picture.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, head)) return std::nullopt;
    auto be = [&](int at) {
        // Numbers are stored high byte first: 0, 0, 4, 0 reads as 1024.
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    return std::pair{be(16), be(20)};
}
}  // namespace

// Looks for an exact name given by addImage(), then for one that ends the path, and only then in
// the file itself. Each successful call takes a new id and is counted, even for a path loaded
// before, so repeated loads show up in loads().
TextureInfo HeadlessRenderer::loadImage(const std::string& path) {
    std::optional<std::pair<int, int>> size;
    if (auto it = images_.find(path); it != images_.end()) {
        size = it->second;
    } else {
        // Tests name pictures relative to the resource root; look the bare name up too.
        for (const auto& [name, wh] : images_) {
            // The slash keeps the match to whole path parts: "ui/a.png" fits "res/ui/a.png" but
            // not "res/gui/a.png". The length test comes first, so the index of the slash cannot
            // fall below 0.
            if (path.size() > name.size() &&
                path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                path[path.size() - name.size() - 1] == '/')
                size = wh;
        }
        if (!size) size = pngSize(path);
    }
    // A picture not found takes no id and is not counted.
    if (!size) return {};
    ++loads_;
    TextureId id = next_++;
    textures_[id] = path;
    return {id, size->first, size->second};
}

void HeadlessRenderer::releaseTexture(TextureId texture) {
    textures_.erase(texture);
}

float HeadlessRenderer::lineHeight(const TextStyle& style) {
    return style.pixelSize * 1.25f;
}

void HeadlessRenderer::measureCharacters(const TextStyle& style, std::string_view text,
                                         std::vector<float>& advances) {
    advances.clear();
    // Gives one advance per code point, not per byte: at size 20, an ASCII letter adds 10 and any
    // other character 20.
    for (char32_t c : utf8::decode(text))
        advances.push_back(c < 0x80 ? style.pixelSize / 2 : style.pixelSize);
}

TextureInfo HeadlessRenderer::rasterizeText(const TextStyle& style, std::string_view text) {
    // Empty text makes no texture and does not count as rasterized.
    if (text.empty()) return {};
    ++rasterized_;
    std::vector<float> advances;
    measureCharacters(style, text, advances);
    float width = 0;
    for (float a : advances) width += a;
    TextureId id = next_++;
    textures_[id] = "text:" + std::string(text);
    // Rounding comes after the sum: three ASCII letters at size 15 measure 22.5 and give a width
    // of 23, with a height of 18.75 rounded to 19.
    return {id, static_cast<int>(std::lround(width)), static_cast<int>(std::lround(lineHeight(style)))};
}

void HeadlessRenderer::beginFrame(Color4B) {
    current_.clear();
    clipOn_ = false;
}

void HeadlessRenderer::setClip(const PixelRect* clip) {
    // The rectangle is copied, as the caller's may not last. Switching the clip off leaves the old
    // one in place, so a record's `clip` means something only where `clipped` is true.
    clipOn_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

void HeadlessRenderer::drawQuad(const QuadDraw& q) {
    Drawn d;
    auto it = textures_.find(q.texture);
    // A texture that was released or never loaded is still recorded, under "?".
    d.what = it == textures_.end() ? "?" : it->second;
    d.target = q.target;
    d.source = q.source;
    d.rotation = q.rotation;
    d.flipX = q.flipX;
    d.flipY = q.flipY;
    d.tint = q.tint;
    d.opacity = q.opacity;
    d.greyscale = q.greyscale;
    d.clipped = clipOn_;
    d.clip = clip_;
    current_.push_back(d);
}

void HeadlessRenderer::fillRect(const PixelRect& rect, Color4B color) {
    Drawn d;
    d.what = "fill";
    d.target = rect;
    d.fill = color;
    d.opacity = color.a;
    d.clipped = clipOn_;
    d.clip = clip_;
    current_.push_back(d);
}

void HeadlessRenderer::endFrame() {
    // Only this step changes the published frame, so lastFrame() keeps the previous one while a
    // new one is being drawn.
    last_ = current_;
}

bool HeadlessRenderer::writeScreenshot(const std::string&) {
    return false;
}

std::vector<HeadlessRenderer::Drawn> HeadlessRenderer::find(const std::string& what) const {
    std::vector<Drawn> out;
    for (const auto& d : last_) {
        // Text matches on any part after the 5 characters of "text:", so "ell" finds "text:Hello";
        // pictures and fills must match in full.
        if (d.what == what || (d.what.rfind("text:", 0) == 0 && d.what.find(what, 5) != std::string::npos))
            out.push_back(d);
    }
    return out;
}

void HeadlessPlatform::poll() {
    // The queue is emptied before any handler runs. A handler may call httpGet(), which would
    // otherwise grow the vector under the loop; its request waits for the next poll.
    auto due = std::move(queue_);
    queue_.clear();
    for (auto& p : due) {
        HttpResponse r;
        if (answer) {
            r = answer(p.request);
        } else {
            r.outcome = HttpOutcome::Failed;
            r.error = "no network in tests";
        }
        if (p.handler) p.handler(r);
    }
}

void HeadlessPlatform::startTextInput(const PixelRect& area) {
    textInputOn = true;
    textInputArea = area;
}
void HeadlessPlatform::stopTextInput() {
    textInputOn = false;
}

bool HeadlessPlatform::playMusic(const std::string& path, bool) {
    // A refused path leaves the music already playing and the `played` list as they were.
    for (const auto& m : missingMusic)
        if (m == path) return false;
    played.push_back(path);
    playing_ = true;
    return true;
}

void HeadlessPlatform::setMusicVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

HttpRequestId HeadlessPlatform::httpGet(HttpRequest request, HttpHandler handler) {
    HttpRequestId id = next_++;
    queue_.push_back({id, std::move(request), std::move(handler)});
    return id;
}

void HeadlessPlatform::cancelHttp(HttpRequestId id) {
    // The handler is dropped without being called, and an id no longer queued changes nothing.
    std::erase_if(queue_, [id](const Pending& p) { return p.id == id; });
}

void HeadlessPlatform::showMessageBox(const std::string& title, const std::string& text) {
    messages.push_back(title + "|" + text);
}

namespace simulate {

namespace {
// The Director takes window pixels, so scene points go through the current fit first.
Vec2 px(Vec2 at) {
    return Director::shared().sceneToWindow(at);
}
}  // namespace

void press(Vec2 at) {
    Director::shared().touchDown(px(at));
}
void moveTo(Vec2 at) {
    Director::shared().touchMove(px(at));
}
void release(Vec2 at) {
    Director::shared().touchUp(px(at));
}
void tap(Vec2 at) {
    press(at);
    release(at);
}
void drag(Vec2 from, Vec2 to, int steps) {
    press(from);
    // Moves in even steps that end on the target: from x = 0 to 100 in 4 steps, the moves go to
    // 25, 50, 75 and 100. With 0 steps there is only the press and the release.
    for (int i = 1; i <= steps; ++i)
        moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    release(to);
}
void type(std::string_view utf8) {
    Director::shared().textInput(utf8);
}

Node* findByName(Node* root, std::string_view name) {
    if (!root) return nullptr;
    // The root itself can match, and a parent is found before its children.
    if (root->name() == name) return root;
    for (const auto& c : root->children())
        if (Node* found = findByName(c.get(), name)) return found;
    return nullptr;
}

Label* findLabel(Node* root, std::string_view words) {
    if (!root) return nullptr;
    if (auto* label = dynamic_cast<Label*>(root)) {
        // A label that is hidden or off the stage is passed over, but its children are still
        // searched.
        if (label->text().find(words) != std::string::npos && label->visibleOnStage() && label->running())
            return label;
    }
    for (const auto& c : root->children())
        if (Label* found = findLabel(c.get(), words)) return found;
    return nullptr;
}

}  // namespace simulate
}  // namespace vorlan
