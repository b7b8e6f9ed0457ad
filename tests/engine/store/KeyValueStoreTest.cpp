// What every key-value store promises its callers, in memory or on disk.
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

using namespace engine;

namespace {

// One kind of store under test; make gets a directory so that a store on disk has somewhere to put
// its file.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::string& dir)> make;
};

const StoreKind kKinds[] = {
    {"memory", [](const std::string&) { return MakeMemoryStore(); }},
    {"sqlite",
     [](const std::string& dir) -> std::unique_ptr<KeyValueStore> {
         std::string message;
         auto store = SqliteStore::Open(dir + "/store.db", message);
         // An ASSERT macro returns without a value, which a lambda returning a store cannot do, so
         // this has to be an EXPECT.
         EXPECT_EQ(message, "");
         return store;
     }},
};

struct StoreContract : ::testing::TestWithParam<StoreKind> {
    // Declared before the store because the store is built from its path; destruction runs in
    // reverse, so the store goes first.
    testsupport::ScratchDirectory dir;
    std::unique_ptr<KeyValueStore> store = GetParam().make(dir.path());
};

TEST_P(StoreContract, WritesAreVisibleAtOnce) {
    EXPECT_FALSE(store->HasKey("Consumables"));
    EXPECT_EQ(store->GetInt("Consumables"), 0);
    EXPECT_EQ(store->GetString("PlayerName"), "");
    store->SetInt("Consumables", 120);
    store->SetString("PlayerName", "Ace");
    EXPECT_TRUE(store->HasKey("Consumables"));
    EXPECT_EQ(store->GetInt("Consumables"), 120);
    EXPECT_EQ(store->GetString("PlayerName"), "Ace");
    store->SetInt("Consumables", INT_MIN);
    // The lowest int is an ordinary value: a store using it as a marker for "missing" would give 7
    // here.
    EXPECT_EQ(store->GetInt("Consumables", 7), INT_MIN);
}

TEST_P(StoreContract, ReadingTheOtherTypeGivesTheFallback) {
    store->SetString("Difficutly", "RANKED");
    store->SetInt("SoundSetUp", 1);
    EXPECT_EQ(store->GetInt("Difficutly", -5), -5);
    EXPECT_EQ(store->GetString("SoundSetUp", "none"), "none");
    // A new write may change a key's type.
    store->SetInt("Difficutly", 3);
    EXPECT_EQ(store->GetInt("Difficutly"), 3);
    // The old text "RANKED" must be gone once the key holds an int, so the fallback comes back.
    EXPECT_EQ(store->GetString("Difficutly", "x"), "x");
}

TEST_P(StoreContract, DeleteOneOrAll) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    // Deleting a key that was never set must do no harm to the others.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("c", 3); // usable after clearing
    EXPECT_EQ(store->GetInt("c"), 3);
}

TEST_P(StoreContract, FlushCountsOnlyFlushesThatWroteSomething) {
    EXPECT_TRUE(store->Flush());
    // With nothing to write, Flush succeeds but is not counted.
    EXPECT_EQ(store->flushCount(), 0);
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->Flush());
    // The first flush wrote "a"; the second found nothing new, so the count stays at 1.
    EXPECT_EQ(store->flushCount(), 1);
}

// Each contract test runs once per entry of kKinds and carries the entry's name, memory or sqlite,
// in its own.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefs, ForwardsToTheInstalledStoreAndSaveFlushesIt) {
    auto store = MakeMemoryStore();
    // The facade gets a raw pointer while this test keeps ownership, so it must be pointed
    // elsewhere before the store is destroyed.
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt("TutorialStartMenu", 2);
    PlayerPrefs::SetString("ServerRegion", "USA");
    EXPECT_EQ(store->GetInt("TutorialStartMenu"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("ServerRegion"), "USA");
    PlayerPrefs::Save();
    EXPECT_EQ(store->flushCount(), 1);
    PlayerPrefs::Use(nullptr);
    // Without a store the facade still keeps values rather than crash.
    PlayerPrefs::SetInt("x", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    // The value must have gone to some other store, not to the one just taken away.
    EXPECT_NE(PlayerPrefs::Current(), store.get());
}

} // namespace
