#pragma once
#include <optional>
#include <string>

namespace vorlan::desktop {

// A font file and the face inside it (collections such as .ttc hold several).
struct FontFile {
    std::string path;
    int index = 0;
};

// The one font every font name of the game is drawn with: the best match fontconfig offers for
// Simplified Chinese that really covers Chinese characters, preferring WenQuanYi Micro Hei.
// Looked up once; nothing when the system has no such font.
const std::optional<FontFile>& chineseFont();

// The lookup itself, for a given preferred family; chineseFont() caches its answer.
std::optional<FontFile> findChineseFont(const std::string& preferredFamily);

}  // namespace vorlan::desktop
