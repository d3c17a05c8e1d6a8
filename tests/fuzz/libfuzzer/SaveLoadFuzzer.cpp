// The coverage-guided fuzzer of the save loader (built with clang's fuzzer runtime only).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "tests/fuzz/SaveInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader's warnings for each refused input would drown the fuzzer's own lines.
    vorlan::log::setListener([](vorlan::LogLevel, const std::string&) {});
    const auto folder =
        std::filesystem::temp_directory_path() / ("vorlan-fuzz-" + std::to_string(::getpid()));
    if (!vorlan::fuzz::prepare(folder)) vorlan::fuzz::broken("the tables did not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    vorlan::fuzz::loadOne(bytes, size);
    return 0;
}
