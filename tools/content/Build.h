#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/content/Image.h"
#include "tools/content/Puppet.h"

namespace vorlan::content {

// Reads a whole file as bytes; empty when it cannot be read.
std::string slurp(const std::filesystem::path& p);

// One run of the content build: where the sources are, where resources/ goes, and what went wrong.
// Each step reads its own folder of content/ and writes only what is older than its sources.
class Build {
  public:
    Build(std::filesystem::path source, std::filesystem::path out, std::string key)
        : source_(std::move(source)), out_(std::move(out)), key_(std::move(key)) {}

    // Runs every step; false when any source is malformed or refers to something missing.
    bool run();

    const std::vector<std::string>& errors() const { return errors_; }
    int written() const { return written_; }

    // Records a fault naming the source file and, where known, the key.
    void fail(const std::filesystem::path& file, const std::string& what);

    const std::filesystem::path& source() const { return source_; }
    const std::filesystem::path& out() const { return out_; }
    const std::string& key() const { return key_; }

    // True when the output is missing or older than any of the inputs.
    static bool stale(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs);
    // Writes a whole file, making its folder; counts it.
    bool write(const std::filesystem::path& output, const std::string& bytes);

  private:
    void tables();
    void plainFiles();
    void music();
    void pictures();
    void figures();
    void talkPortrait(const std::filesystem::path& file, const std::string& name, const Look& look,
                      int number);
    void townFigure(const std::filesystem::path& file, const std::string& name, const Look& look,
                    const std::filesystem::path& base, bool walks);
    void townWalkers();
    // The steps of the town: the townsfolk and their tracker heads, the status bar's leader portraits
    // ("Town/head/head_N.png", N by leader, 0 for anyone else) and the effects.
    bool townsfolk();  // false when the townsfolk tables are not JSON: the town stops there
    void statusBarHeads();
    void townEffects();
    // Copies a built animation (atlas, picture and frames) to `base` unless it is already current.
    void copyAnimation(const std::filesystem::path& atlas, const std::filesystem::path& frames,
                       const std::filesystem::path& base, const std::string& framesSuffix);
    void layouts();
    void bitmapFonts();
    std::map<std::string, Image> drawPictures();

    std::filesystem::path source_;
    std::filesystem::path out_;
    std::string key_;
    std::vector<std::string> errors_;
    int written_ = 0;
};

}  // namespace vorlan::content
