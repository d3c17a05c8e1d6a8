#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace vorlan {

// A picture held by the renderer; released when the last sprite and cache let go of it.
class Texture {
  public:
    Texture(TextureInfo info, std::string path) : info_(info), path_(std::move(path)) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    TextureId id() const { return info_.id; }
    int width() const { return info_.width; }
    int height() const { return info_.height; }
    const std::string& path() const { return path_; }

  private:
    TextureInfo info_;
    std::string path_;
};

// Pictures by resource path, loaded once. A missing one is logged once by name and answers null.
class TextureCache {
  public:
    static TextureCache& shared();
    // path is relative to the resource root (or absolute).
    std::shared_ptr<Texture> get(const std::string& path);
    bool has(const std::string& path) const { return textures_.count(path) != 0; }
    // Drops the pictures nothing else uses.
    void removeUnused();
    void clear();
    int size() const { return static_cast<int>(textures_.size()); }

  private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::unordered_map<std::string, bool> missing_;
};

// A named piece of an atlas picture.
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    PixelRect rect;    // in texture pixels, origin at the top left
    std::string name;  // the frame's name in its atlas, or the picture file's path
    Size size() const { return {rect.w, rect.h}; }
    // The frame over the whole of a picture, named after its file.
    static SpriteFrame whole(const std::shared_ptr<Texture>& texture);
};

// Frames by name, filled from atlas files (docs/formats.md). When two atlases carry a frame of one name,
// the one loaded last shows, and the frame stays while either atlas is loaded.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& shared();
    // Reads an atlas once; answers whether it is loaded. A name ending ".plist" is read from the same
    // name ending ".atlas". A missing or damaged atlas is logged and answers false.
    bool addAtlas(const std::string& path);
    // A frame over a whole picture, or 1 x 1 with no picture (the empty frame).
    void addFrame(const std::string& name, SpriteFrame frame);
    // Names a frame over the whole of a picture file, unless a frame of that name is there already.
    void addWholePicture(const std::string& name, const std::string& file);
    void removeAtlas(const std::string& path);
    const SpriteFrame* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    void clear();
    int size() const { return static_cast<int>(frames_.size()); }

  private:
    std::map<std::string, SpriteFrame, std::less<>> frames_;
    // Each loaded atlas with its own frames: a frame name that two atlases share outlives either one.
    std::map<std::string, std::vector<std::pair<std::string, SpriteFrame>>> atlases_;
};

// One rasterised line of text, shared by every label showing the same line in the same font and size,
// so text that does not change is never rasterised again. Kept a while after the last user lets go,
// so a table rebuilding its rows finds its texts again.
class TextCache {
  public:
    struct Entry {
        TextureInfo texture;
        int users = 0;
    };
    class Handle {
      public:
        Handle() = default;
        Handle(TextCache* cache, const std::string* key, Entry* entry);
        Handle(Handle&& o) noexcept;
        Handle& operator=(Handle&& o) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle();
        const TextureInfo& texture() const;
        explicit operator bool() const { return entry_ != nullptr; }

      private:
        TextCache* cache_ = nullptr;
        const std::string* key_ = nullptr;
        Entry* entry_ = nullptr;
    };

    Handle get(const TextStyle& style, std::string_view line);
    void clear();
    int size() const { return static_cast<int>(entries_.size()); }
    static constexpr std::size_t kKeptUnused = 512;

  private:
    void letGo(const std::string* key, Entry* entry);
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> unused_;
};

// A bitmap font (docs/formats.md): glyph rectangles on one picture.
struct BitmapFont {
    struct Glyph {
        PixelRect rect;
        float xOffset = 0;
        float yOffset = 0;  // from the line's top down to the glyph's top
        float advance = 0;
    };
    std::shared_ptr<Texture> texture;
    float lineHeight = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// Bitmap fonts by path, read once; a missing or damaged one is logged once and answers null.
class BitmapFontCache {
  public:
    static BitmapFontCache& shared();
    std::shared_ptr<const BitmapFont> get(const std::string& path);
    void clear();

  private:
    std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> fonts_;
};

// UTF-8 helpers: text is counted and wrapped in characters (code points), never in bytes.
namespace utf8 {
// The code points of the text; a broken sequence counts as one replacement character.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
// The first n characters.
std::string prefix(std::string_view text, std::size_t n);
}  // namespace utf8

}  // namespace vorlan
