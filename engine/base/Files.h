#pragma once
#include <optional>
#include <string>

namespace vorlan::files {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> read(const std::string& path);

// Writes through a temporary file beside the target that is flushed to disk and then renamed over it,
// so a crash or a full disk leaves the old file whole. Answers whether the new file is in place.
bool writeAtomic(const std::string& path, const std::string& data);

bool exists(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);

}  // namespace vorlan::files

namespace vorlan::files {

// Where the packaged resources live; a relative resource path such as "Data/Data_Skill" is looked up there.
void setResourceRoot(const std::string& dir);
const std::string& resourceRoot();
std::string resourcePath(const std::string& relative);

// The player's writable folder (saves); its path ends with a separator.
void setWritableDir(const std::string& dir);
const std::string& writableDir();

}  // namespace vorlan::files
