/*
 * Keeps what is costly to load or draw: pictures, named frames on them, rasterised lines of text
 * and bitmap fonts. Pictures come from the director's renderer, and frames and fonts get theirs
 * through TextureCache and share ownership, so a picture lives until its last holder lets go.
 * Lines of text are counted by their handles instead, and the renderer's texture is released when
 * an unused entry is dropped. Failed pictures and fonts are remembered, so each is tried once
 * until its cache is cleared. The UTF-8 helpers at the end also read the glyph names of fonts.
 */
#include "engine/scene/Caches.h"

#include <json/json.h>

#include <algorithm>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/JsonRead.h"

namespace vorlan {

Texture::~Texture() {
    if (info_.valid()) Director::shared().renderer().releaseTexture(info_.id);
}

TextureCache& TextureCache::shared() {
    // Never deleted, so no destructor runs at exit; the pictures go through clear() or
    // removeUnused().
    static TextureCache* cache = new TextureCache();
    return *cache;
}

// An empty path answers null without a log entry. A path that failed before is answered from
// missing_, with no second load or message, so a file added later is found only after clear().
std::shared_ptr<Texture> TextureCache::get(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    if (missing_.count(path)) return nullptr;
    TextureInfo info = Director::shared().renderer().loadImage(files::resourcePath(path));
    if (!info.valid()) {
        missing_[path] = true;
        log::missingResource(path);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(info, path);
    textures_[path] = texture;
    return texture;
}

void TextureCache::removeUnused() {
    // A count of 1 means only this map holds the picture. Frames and bitmap fonts hold it too, so
    // an atlas still loaded keeps its picture here.
    std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

// Pictures held elsewhere live on, but the cache no longer knows them: the next get() of such a
// path loads it again.
void TextureCache::clear() {
    textures_.clear();
    missing_.clear();
}

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

namespace {
// Keeps the slash, so a file name can be added directly: "ui/main.atlas" gives "ui/", and
// "main.atlas" gives an empty string.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "ui/main.plist" becomes "ui/main.atlas". A path that is nothing but the ending stays as it is.
std::string atlasFileName(const std::string& path) {
    const std::string old = ".plist";
    if (path.size() > old.size() && path.compare(path.size() - old.size(), old.size(), old) == 0)
        return path.substr(0, path.size() - old.size()) + ".atlas";
    return path;
}
}  // namespace

// Atlases are remembered under the path as given, not the file name made from it, so removeAtlas()
// needs the same spelling. A failure records nothing, and a later call reads the file again.
bool SpriteFrameCache::addAtlas(const std::string& path) {
    if (atlases_.count(path)) return true;
    std::string file = atlasFileName(path);
    auto root = json::readResource(file, "atlas");
    if (!root) return false;
    std::string why;
    const Json::Value* frames = json::member(*root, "frames", Json::objectValue);
    std::string picture = json::text(*root, "picture");
    if (!frames || picture.empty()) {
        log::error("atlas " + file + " is damaged: it needs \"picture\" and \"frames\"");
        return false;
    }
    // The picture is named relative to the atlas: "ui/main.atlas" with "main.png" loads
    // "ui/main.png".
    auto texture = TextureCache::shared().get(folderOf(file) + picture);
    if (!texture) return false;
    std::vector<std::pair<std::string, SpriteFrame>> own;
    for (const auto& name : frames->getMemberNames()) {
        auto rect = json::numbers((*frames)[name], 4);
        if (!rect) {
            log::error("atlas " + file + ": frame " + name + " needs [x, y, width, height]");
            // One bad frame is left out; the rest of the atlas still loads.
            continue;
        }
        SpriteFrame frame{texture, {(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]}, name};
        // Replaces a frame of the same name from an earlier atlas. The copy in own lets
        // removeAtlas() put this one back if a later atlas covers it.
        frames_[name] = frame;
        own.emplace_back(name, std::move(frame));
    }
    atlases_[path] = std::move(own);
    return true;
}

SpriteFrame SpriteFrame::whole(const std::shared_ptr<Texture>& texture) {
    if (!texture) return {};
    return {texture,
            {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
            texture->path()};
}

// The first to take a name keeps it, unlike addFrame(), which replaces. If the picture cannot be
// loaded, the name stays free.
void SpriteFrameCache::addWholePicture(const std::string& name, const std::string& file) {
    if (has(name)) return;
    if (auto texture = TextureCache::shared().get(file)) addFrame(name, SpriteFrame::whole(texture));
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame frame) {
    frame.name = name;
    frames_[name] = std::move(frame);
}

void SpriteFrameCache::removeAtlas(const std::string& path) {
    auto it = atlases_.find(path);
    if (it == atlases_.end()) return;
    // Taken out of atlases_ first, so the search below meets only the other atlases. Example: "a"
    // and "b" both carry "star"; removing "b" erases the name and then puts back the frame of "a".
    const auto gone = std::move(it->second);
    atlases_.erase(it);
    // A frame of the same name in another atlas still loaded stays: the other atlas's picture.
    for (const auto& entry : gone) {
        const std::string& name = entry.first;
        frames_.erase(name);
        for (const auto& [other, own] : atlases_) {
            auto same = std::find_if(own.begin(), own.end(), [&](const auto& f) { return f.first == name; });
            if (same != own.end()) {
                frames_[name] = same->second;
                break;
            }
        }
    }
}

// The pointer stays good while other frames are added, as map nodes do not move, but not once this
// frame is removed or the cache cleared. Don't keep it across those calls.
const SpriteFrame* SpriteFrameCache::find(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

void SpriteFrameCache::clear() {
    frames_.clear();
    atlases_.clear();
}

// --- Text ---

TextCache::Handle::Handle(TextCache* cache, const std::string* key, Entry* entry)
    : cache_(cache), key_(key), entry_(entry) {
    ++entry_->users;
}
// The count moves along with the entry: the source is left empty, so its destructor lets go of
// nothing.
TextCache::Handle::Handle(Handle&& o) noexcept
    : cache_(std::exchange(o.cache_, nullptr)), key_(o.key_), entry_(std::exchange(o.entry_, nullptr)) {}
TextCache::Handle& TextCache::Handle::operator=(Handle&& o) noexcept {
    // Without this check, a move onto itself would lower the count and still keep the entry.
    if (this != &o) {
        if (entry_) cache_->letGo(key_, entry_);
        cache_ = std::exchange(o.cache_, nullptr);
        key_ = o.key_;
        entry_ = std::exchange(o.entry_, nullptr);
    }
    return *this;
}
TextCache::Handle::~Handle() {
    if (entry_) cache_->letGo(key_, entry_);
}
// Only for a handle that holds an entry; test it with operator bool first.
const TextureInfo& TextCache::Handle::texture() const {
    return entry_->texture;
}

TextCache::Handle TextCache::get(const TextStyle& style, std::string_view line) {
    // The separators keep the parts from running together: font "A1" at size 2 and font "A" at
    // size 12 would otherwise begin alike.
    std::string key = style.font;
    key += '\x1f';
    key += std::to_string(static_cast<int>(style.pixelSize));
    key += '\x1f';
    key.append(line);
    auto [it, fresh] = entries_.try_emplace(key);
    if (fresh) {
        it->second.texture = Director::shared().renderer().rasterizeText(style, line);
    } else if (it->second.users == 0) {
        // An entry without users waits in unused_. It is taken off before the new handle counts
        // it, so it cannot be dropped while in use.
        unused_.remove(it->first);
    }
    // The handle points into the map. Growth of an unordered_map does not move its elements, so
    // both pointers hold until the entry is erased, which happens only at 0 users.
    return Handle(this, &it->first, &it->second);
}

// At 0 users the entry goes to the back of the list, and the front, unused longest, is dropped
// once more than kKeptUnused wait: the 513th pushes out the first.
void TextCache::letGo(const std::string* key, Entry* entry) {
    if (--entry->users > 0) return;
    unused_.push_back(*key);
    while (unused_.size() > kKeptUnused) {
        auto it = entries_.find(unused_.front());
        unused_.pop_front();
        if (it == entries_.end() || it->second.users > 0) continue;
        if (it->second.texture.valid()) Director::shared().renderer().releaseTexture(it->second.texture.id);
        entries_.erase(it);
    }
}

void TextCache::clear() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries in use stay, because live handles point to them. They join unused_ later, when
        // the last handle lets go.
        if (it->second.users > 0) {
            ++it;
            continue;
        }
        if (it->second.texture.valid()) Director::shared().renderer().releaseTexture(it->second.texture.id);
        it = entries_.erase(it);
    }
    unused_.clear();
}

// --- Bitmap fonts ---

BitmapFontCache& BitmapFontCache::shared() {
    static BitmapFontCache* cache = new BitmapFontCache();
    return *cache;
}

// Null is stored as well, so a damaged font is read and logged once until clear().
std::shared_ptr<const BitmapFont> BitmapFontCache::get(const std::string& path) {
    if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
    std::shared_ptr<const BitmapFont> result;
    auto root = json::readResource(path, "bitmap font");
    if (root) {
        auto font = std::make_shared<BitmapFont>();
        const Json::Value* glyphs = json::member(*root, "glyphs", Json::objectValue);
        std::string picture = json::text(*root, "picture");
        font->lineHeight = json::number(*root, "lineHeight", 0);
        if (!glyphs || picture.empty() || font->lineHeight <= 0) {
            log::error("bitmap font " + path +
                       " is damaged: it needs \"picture\", \"lineHeight\" and \"glyphs\"");
        } else if ((font->texture = TextureCache::shared().get(folderOf(path) + picture))) {
            for (const auto& name : glyphs->getMemberNames()) {
                auto g = json::numbers((*glyphs)[name], 7);
                auto code = utf8::decode(name);
                // A glyph needs a name of exactly one code point and seven numbers: the
                // rectangle's x, y, width and height, then xOffset, yOffset and advance. Others
                // are left out without a message.
                if (!g || code.size() != 1) continue;
                font->glyphs[code[0]] =
                    BitmapFont::Glyph{{(*g)[0], (*g)[1], (*g)[2], (*g)[3]}, (*g)[4], (*g)[5], (*g)[6]};
            }
            // Reached only with a loaded picture, so a font that is not null has a texture and a
            // lineHeight above 0.
            result = font;
        }
    }
    fonts_[path] = result;
    return result;
}

void BitmapFontCache::clear() {
    fonts_.clear();
}

// --- UTF-8 ---

namespace utf8 {

// The top bits of the first byte tell how many bytes follow, and each adds six bits. Example: E2
// 82 AC starts with 2, becomes 0x82 and then 0x20AC, the euro sign.
std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = c;
        if (c >= 0x80) {
            if ((c >> 5) == 6) {
                extra = 1, code = c & 0x1F;
            } else if ((c >> 4) == 14) {
                extra = 2, code = c & 0x0F;
            } else if ((c >> 3) == 30) {
                extra = 3, code = c & 0x07;
            } else {
                extra = -1;
            }
        }
        // Checked before the loop, so a sequence cut off by the end of the text is never read past
        // it.
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only one byte is used up and the next is tried anew, so E2 41 gives the replacement
            // character and then "A".
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

// The inverse of decode(), in one to four bytes by size: U+00E9 becomes C3 A9.
std::string encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Cuts between characters, not bytes: the first 2 of "héllo" are "hé", three bytes. Broken bytes
// come back as replacement characters, even when nothing is cut.
std::string prefix(std::string_view text, std::size_t n) {
    auto codes = decode(text);
    if (codes.size() > n) codes.resize(n);
    return encode(codes);
}

}  // namespace utf8
}  // namespace vorlan
