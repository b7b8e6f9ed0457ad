/*
 * Provides the store that lives in memory only and the PlayerPrefs functions, which forward to
 * whichever store is current. Each of them reaches it through Store(), so calls made before Use
 * work too, on a fallback store.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/store/StoredValues.h"

namespace engine {

namespace {
class MemoryStore final : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return values_.Has(key); }
    int GetInt(std::string_view key, int fallback) const override { return values_.GetInt(key, fallback); }
    void SetInt(std::string_view key, int value) override { values_.Set(key, value); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return values_.GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        values_.Set(key, std::string(value));
    }
    void DeleteKey(std::string_view key) override { values_.Erase(key); }
    void DeleteAll() override { values_.Clear(); }
    bool Flush() override {
        // dirty() is read before MarkFlushed, so only flushes with pending changes count.
        if (values_.dirty()) ++flushes_;
        values_.MarkFlushed();
        return true;
    }
    int flushCount() const override { return flushes_; }

private:
    StoredValues values_;
    int flushes_ = 0;
};
} // namespace

std::unique_ptr<KeyValueStore> MakeMemoryStore() {
    return std::make_unique<MemoryStore>();
}

namespace PlayerPrefs {
namespace {
// Not owned: an installed store must outlive its use here, or be replaced through Use first.
KeyValueStore* current = nullptr;
// The fallback is made once, on first need, and becomes current. Values written to it are not
// carried over to a store installed later.
KeyValueStore& Store() {
    if (!current) {
        // No store installed: keep values in memory rather than lose writes or crash.
        static std::unique_ptr<KeyValueStore> fallback = MakeMemoryStore();
        current = fallback.get();
    }
    return *current;
}
} // namespace
void Use(KeyValueStore* store) {
    // Null brings the fallback back at the next call, still holding what was written to it
    // earlier.
    current = store;
}
KeyValueStore* Current() {
    // Never null, since asking for the store installs the fallback when there is none.
    return &Store();
}
bool HasKey(std::string_view key) {
    return Store().HasKey(key);
}
int GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}
void SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
std::string GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}
void SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
bool Save() {
    // On the fallback this returns true although nothing reaches a disk.
    return Store().Flush();
}
} // namespace PlayerPrefs

} // namespace engine
