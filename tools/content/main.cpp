// Builds the game's resources/ folder from the readable sources in content/.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/content/Build.h"

// Exit status separates the outcomes: 2 for unusable arguments, before a Build is constructed, 1
// when run() fails, 0 on success.
int main(int argc, char** argv) {
    std::string source, out, key;
    // Steps over flag and value together: with argc 6, i takes 1 and 3, and a lone argv[5] is
    // ignored. A repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--source")) {
            source = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--out")) {
            out = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--key")) {
            key = argv[i + 1];
        }
    }
    if (source.empty() || out.empty() || key.size() != 16) {
        std::fprintf(stderr, "usage: vorlan_content --source DIR --out DIR --key 16-DIGITS\n");
        return 2;
    }
    vorlan::content::Build build(source, out, key);
    bool ok = build.run();
    // Runs before ok is tested, so collected messages reach stderr whichever way the build ended.
    for (const auto& e : build.errors()) std::fprintf(stderr, "content: %s\n", e.c_str());
    if (!ok) return 1;
    std::printf("content: %d files written\n", build.written());
    return 0;
}
