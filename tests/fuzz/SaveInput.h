#pragma once
// One damaged save put through the game's loader, for the fuzzer and for the replay of kept cases. The
// tables are loaded once; each input becomes the save file, the game loads it, and a save that was
// accepted must come out of a save and load again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Common/Cipher.h"
#include "Classes/Data/GameData.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace vorlan::fuzz {

// The built resources: VORLAN_RESOURCES, or resources/ of the build folder holding this program
// (<build>/tests/fuzz/<program>).
inline std::string resources() {
    if (const char* env = std::getenv("VORLAN_RESOURCES"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / ".." / ".." / "resources").lexically_normal().string();
}

// How the bytes of an input are read: the first byte chooses, the rest is the text.
enum class InputKind {
    PlainRecord,  // JSON text, enciphered as the game does before it is written
    RawFile,      // the file's bytes as they are
};

// Loads the tables into a fresh game data and points saves at a folder of this process; answers false
// when the tables cannot be read.
inline bool prepare(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    files::setWritableDir(folder.string());
    files::setResourceRoot(resources());
    GameData::resetForTests();
    std::atomic<int> counter{0};
    GameData::getIns()->loaddata(counter);
    return GameData::getIns()->failedtables().empty();
}

// A broken promise of the loader: reported and the process stops, so the fuzzer keeps the input.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "save loader: %s\n", what);
    std::abort();
}

// Writes the input as the save file, loads it and, when accepted, saves and loads it again; answers
// whether the loader accepted it.
inline bool loadOne(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return false;
    const auto kind = bytes[0] % 2 == 0 ? InputKind::PlainRecord : InputKind::RawFile;
    std::string text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    if (kind == InputKind::PlainRecord) AESEncode(text);
    const std::string folder = files::writableDir();
    const std::string path = folder + GameData::kSaveName;
    if (!files::writeAtomic(path, text)) broken("the input could not be written");
    GameData* data = GameData::getIns();
    const bool accepted = data->load(false);
    // A refused file is kept beside the save; the next input should not find it.
    std::error_code ec;
    std::filesystem::remove(folder + GameData::kSaveName + ".refused.1", ec);
    if (!accepted) return false;
    if (!data->mainactor) broken("a save was accepted without a leader");
    const Json::Value first = data->tosaverecord();
    if (data->save(false).empty()) broken("an accepted save could not be saved again");
    if (!data->load(false)) broken("the save of an accepted save does not load");
    if (const Json::Value second = data->tosaverecord(); second != first) {
        for (const auto& key : first.getMemberNames())
            if (second[key] != first[key]) std::fprintf(stderr, "differs: %s\n", key.c_str());
        for (const auto& key : second.getMemberNames())
            if (!first.isMember(key)) std::fprintf(stderr, "differs: %s\n", key.c_str());
        broken("an accepted save changed on its way through a save");
    }
    return true;
}

}  // namespace vorlan::fuzz
