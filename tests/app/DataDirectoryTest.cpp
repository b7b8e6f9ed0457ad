// Choosing the save directory from the environment and opening the game's store there.
#include "app/DataDirectory.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Sets or unsets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the variable changes, as setenv or unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was unset, which differs from set to an empty string, so the
    // destructor knows whether to set or unset it.
    std::optional<std::string> old_;
};

// GoogleTest builds a new fixture for each test, so no test sees another's directories.
struct DataDirectory : ::testing::Test {
    testsupport::ScratchDirectory scratch;
};

TEST_F(DataDirectory, FollowsXdgThenHomeThenTheCurrentDirectory) {
    const std::string xdg = scratch / "xdg";
    const std::string home = scratch / "home";
    {
        // Both guards end with this block, so the next case starts from the original environment.
        ScopedEnv a("XDG_DATA_HOME", xdg.c_str()), b("HOME", home.c_str());
        EXPECT_EQ(app::DefaultDataDirectory(), xdg + "/polytank");
        EXPECT_TRUE(fs::is_directory(xdg + "/polytank")); // made with its parents
    }
    // Unset, empty and relative values must all fall through to HOME. The cast gives the list a
    // single element type, without which the loop would not compile.
    for (const char* unusableXdg : {static_cast<const char*>(nullptr), "", "relative/xdg"}) {
        ScopedEnv a("XDG_DATA_HOME", unusableXdg), b("HOME", home.c_str());
        EXPECT_EQ(app::DefaultDataDirectory(), home + "/.local/share/polytank");
    }
    {
        // The working directory belongs to the whole process, so it is saved here and put back
        // before the check, which then cannot leave it changed.
        const fs::path previous = fs::current_path();
        fs::current_path(scratch.path());
        ScopedEnv a("XDG_DATA_HOME", nullptr), b("HOME", nullptr);
        const std::string dir = app::DefaultDataDirectory();
        fs::current_path(previous);
        EXPECT_EQ(fs::path(dir), fs::path(scratch.path()) / "polytank-data");
    }
}

TEST_F(DataDirectory, SkipsAnXdgDirectoryThatCannotBeMade) {
    const std::string blocker = scratch / "blocker";
    // Nothing can be created beneath a regular file, so making blocker/polytank fails whatever the
    // user's permissions.
    testsupport::WriteFile(blocker, "a file where a directory should be");
    const std::string home = scratch / "home";
    ScopedEnv a("XDG_DATA_HOME", blocker.c_str()), b("HOME", home.c_str());
    EXPECT_EQ(app::DefaultDataDirectory(), home + "/.local/share/polytank");
}

TEST_F(DataDirectory, OpensTheStoreInsideTheNamedDirectory) {
    const std::string dir = scratch / "saves/nested";
    std::string message;
    {
        // The store lives only in this block, so the 77 read at the end comes through a second
        // opening of the same directory.
        auto store = app::OpenGameStore(dir, message);
        EXPECT_EQ(message, "");
        store->SetInt("Consumables", 77);
        // Stops the test here on failure, since the later read depends on this write.
        ASSERT_TRUE(store->Flush());
    }
    EXPECT_TRUE(fs::exists(dir + "/polytank.db"));
    EXPECT_EQ(app::OpenGameStore(dir, message)->GetInt("Consumables"), 77);
}

TEST_F(DataDirectory, ADirectoryThatCannotBeMadeGivesAMemoryStoreAndSaysSo) {
    const std::string blocker = scratch / "blocker";
    testsupport::WriteFile(blocker, "x");
    std::string message;
    auto store = app::OpenGameStore(blocker + "/saves", message);
    // A null store ends the test before the calls below dereference it.
    ASSERT_NE(store, nullptr);
    // The message has to give the path that failed as well as mention memory.
    EXPECT_NE(message.find(blocker + "/saves"), std::string::npos) << message;
    EXPECT_NE(message.find("memory"), std::string::npos) << message;
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST_F(DataDirectory, TheDefaultDirectoryIsUsedWhenNoneIsNamed) {
    const std::string xdg = scratch / "xdg";
    // HOME can stay as it is, because a usable XDG_DATA_HOME is taken first.
    ScopedEnv a("XDG_DATA_HOME", xdg.c_str());
    std::string message;
    // An empty name selects the default directory, so the database lands in the polytank folder
    // under xdg.
    auto store = app::OpenGameStore("", message);
    EXPECT_EQ(message, "");
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(fs::exists(xdg + "/polytank/polytank.db"));
}

} // namespace
