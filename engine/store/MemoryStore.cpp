#include "engine/store/KeyValueStore.h"

#include "engine/core/Assert.h"

#include <map>
#include <variant>

namespace engine {

namespace {
class MemoryStore final : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    int GetInt(std::string_view key, int fallback) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (const int* v = std::get_if<int>(&it->second)) return *v;
        return fallback;
    }
    void SetInt(std::string_view key, int value) override {
        values_.insert_or_assign(std::string(key), value);
        dirty_ = true;
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::string(fallback);
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
        return std::string(fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        values_.insert_or_assign(std::string(key), std::string(value));
        dirty_ = true;
    }
    void DeleteKey(std::string_view key) override {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
        dirty_ = true;
    }
    void DeleteAll() override {
        values_.clear();
        dirty_ = true;
    }
    bool Flush() override {
        if (dirty_) ++flushes_;
        dirty_ = false;
        return true;
    }
    int flushCount() const override { return flushes_; }

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
    bool dirty_ = false;
    int flushes_ = 0;
};
} // namespace

std::unique_ptr<KeyValueStore> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }

namespace PlayerPrefs {
namespace {
KeyValueStore* current = nullptr;
KeyValueStore& Store() {
    if (!current) {
        // No store installed: keep values in memory rather than lose writes or crash.
        static std::unique_ptr<KeyValueStore> fallback = MakeMemoryStore();
        current = fallback.get();
    }
    return *current;
}
} // namespace
void Use(KeyValueStore* store) { current = store; }
KeyValueStore* Current() { return &Store(); }
bool HasKey(std::string_view key) { return Store().HasKey(key); }
int GetInt(std::string_view key, int fallback) { return Store().GetInt(key, fallback); }
void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
std::string GetString(std::string_view key, std::string_view fallback) { return Store().GetString(key, fallback); }
void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Save() { Store().Flush(); }
} // namespace PlayerPrefs

} // namespace engine
