// Whole-file writes that never leave a half-written file, and the scripted random source.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Random.h"

namespace {

namespace files = vorlan::files;
using vorlan::Random;

// A scratch folder that lives as long as the object. The process id and a random number in its
// name keep parallel runs apart.
class TempDir {
  public:
    TempDir() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("vorlan-base-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

TEST(Files, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.file("save");
    const std::string old = "the old save, whole";
    ASSERT_TRUE(files::writeAtomic(path, old));
    ASSERT_EQ(files::read(path), old);

    // The disk fills up half-way: a write beyond the file size limit fails with EFBIG.
    const std::string big(1 << 20, 'x');
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again. The text of 1048576 bytes
    // is far beyond 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = files::writeAtomic(path, big);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are restored before the checks, so that reporting a failure is not itself
    // bound by the limit.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written) << "a short write is a failure";
    EXPECT_EQ(files::read(path), old);
    EXPECT_FALSE(files::exists(path + ".tmp")) << "no temporary file is left behind";

    // The temporary file cannot be made, or the folder is not there.
    std::filesystem::create_directories(path + ".tmp");
    // The folder just made occupies the temporary file's name, so that file cannot be opened for
    // writing.
    EXPECT_FALSE(files::writeAtomic(path, "new"));
    EXPECT_EQ(files::read(path), old);
    EXPECT_FALSE(files::writeAtomic(dir.file("missing/save"), "new"));

    // Frees the name again, or the next write would fail for the same reason.
    std::filesystem::remove(path + ".tmp");
    EXPECT_TRUE(files::writeAtomic(path, ""));
    EXPECT_EQ(files::read(path), "") << "an empty text is a whole file too";
}

TEST(Random, ScriptedDrawsComeFirstInOrder) {
    Random& dice = Random::shared();
    dice.seed(7);
    const int a = dice.below(1000), b = dice.raw();
    dice.seed(7);
    EXPECT_EQ(dice.below(1000), a) << "the same seed gives the same draws";
    EXPECT_EQ(dice.raw(), b);

    // The two scripts queue 3, 42, 49, 50 and 9, and the five draws below take one each.
    dice.script({3, 42, 49, 50});
    dice.script({9});
    EXPECT_EQ(dice.below(10), 3);
    EXPECT_EQ(dice.raw(), 42);
    EXPECT_TRUE(dice.percent(50)) << "49 is below a 50 % chance";
    EXPECT_FALSE(dice.percent(50)) << "50 is not";
    EXPECT_EQ(dice.below(10), 9) << "a later script joins the end of the queue";
    EXPECT_TRUE(dice.scriptEmpty());

    dice.script({5});
    dice.seed(7);
    EXPECT_TRUE(dice.scriptEmpty()) << "seeding forgets the script";
    // Had the 5 stayed queued, it would have come out here instead of the first seeded draw.
    EXPECT_EQ(dice.below(1000), a);

    // A bound of zero or less has no valid draw and yields 0.
    EXPECT_EQ(dice.below(0), 0);
    EXPECT_EQ(dice.below(-3), 0);
    for (int i = 0; i < 1000; ++i) {
        const int v = dice.below(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }

    // As a float 2147483646 rounds up to 2147483648, so a plain division by that number would give
    // exactly 1. The last value is about half of it, hence 0.5.
    dice.script({0, 2147483646, 1073741823});
    EXPECT_EQ(dice.unit(), 0.0f);
    EXPECT_LT(dice.unit(), 1.0f) << "the largest draw stays below 1";
    EXPECT_NEAR(dice.unit(), 0.5f, 1e-6f);
    // The source is shared by the whole process, so a leftover draw would reach later tests.
    dice.clearScript();
}

}  // namespace
