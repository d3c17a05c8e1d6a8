/*
 * Reads and replaces whole files, and holds the resource and save folder prefixes as process-wide
 * state. File-system failures come back as an empty optional or false. The folder setters
 * normalise their prefix once, so resourcePath can join by plain concatenation; read and
 * writeAtomic use the path exactly as given.
 */
#include "engine/base/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorlan::files {

std::optional<std::string> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets the fail bit on out, not on in, so it yields an empty string rather than
    // nothing.
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool writeAtomic(const std::string& path, const std::string& data) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        // A signal may interrupt the call before any byte is written, so the same range is tried
        // again. A short write only advances done: 6 of 10 bytes leaves 4 to write from offset 6.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The descriptor is closed whether or not the flush worked.
    const bool flushed = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool makeDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories also answers false for a folder that already existed, so the result comes
    // from what is there now; a plain file at path gives false.
    return std::filesystem::is_directory(path, ec);
}

}  // namespace vorlan::files

namespace vorlan::files {
namespace {
std::string& resourceRootStore() {
    static std::string root = "resources/";
    return root;
}
std::string& writableStore() {
    static std::string dir = "./";
    return dir;
}
std::string withSlash(std::string dir) {
    // The empty test must come first, since back() on an empty string is undefined.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

void setResourceRoot(const std::string& dir) {
    resourceRootStore() = withSlash(dir);
}
const std::string& resourceRoot() {
    return resourceRootStore();
}
std::string resourcePath(const std::string& relative) {
    // Absolute paths bypass the root; under the default root "Data/x" becomes "resources/Data/x".
    if (!relative.empty() && relative.front() == '/') return relative;
    return resourceRootStore() + relative;
}
void setWritableDir(const std::string& dir) {
    writableStore() = withSlash(dir);
}
const std::string& writableDir() {
    return writableStore();
}

}  // namespace vorlan::files
