/*
 * Finds a font file for Chinese text through fontconfig. findChineseFont() has the installed fonts
 * sorted by closeness to a family, language and weight, then takes the first that holds the probe
 * characters; chineseFont() keeps that answer for the preferred family.
 */
#include "engine/desktop/FontLookup.h"

#include <fontconfig/fontconfig.h>

namespace vorlan::desktop {
namespace {

constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";
// Characters a font must hold to count as Chinese: zhong, wen, and the full stop.
constexpr FcChar32 kProbeCharacters[] = {0x4E2D, 0x6587, 0x3002};

bool coversChinese(FcPattern* font) {
    FcCharSet* characters = nullptr;
    // A font that lists no character set cannot be checked, so it counts as not covering.
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
    for (FcChar32 c : kProbeCharacters)
        if (!FcCharSetHasChar(characters, c)) return false;
    return true;
}

std::optional<FontFile> fileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    int index = 0;
    // When the pattern names no index, the value stays 0, the first face of the file.
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::optional<FontFile> findChineseFont(const std::string& preferredFamily) {
    // A configuration of our own, destroyed after the lookup, so nothing of fontconfig stays behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(preferredFamily.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Sorting gives further candidates when the closest match lacks the characters, which a single
    // best match would not.
    FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    std::optional<FontFile> found;
    for (int i = 0; sorted && i < sorted->nfont && !found; ++i)
        if (coversChinese(sorted->fonts[i])) found = fileOf(sorted->fonts[i]);
    if (sorted) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

const std::optional<FontFile>& chineseFont() {
    // A failed lookup is kept as well, so a font installed later is noticed only after a restart.
    static const std::optional<FontFile> font = findChineseFont(kPreferredFamily);
    return font;
}

}  // namespace vorlan::desktop
