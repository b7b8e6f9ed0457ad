#pragma once
// The in-memory side of a key-value store: the current values, and which keys changed since
// the last flush so that a flush writes only those. A key whose stored value could not be read
// is held as Unreadable: it exists (so nothing re-creates it with a default), reads as the
// fallback, and its row on disk stays as it is until the game stores a new value under it.

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class StoredValues {
public:
    struct Unreadable {};
    using Value = std::variant<int, std::string, Unreadable>;

    /// Whether `key` holds a value (an unreadable one included).
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    /// The integer under `key`; `fallback` when missing, unreadable or a string.
    int GetInt(std::string_view key, int fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        const int* v = std::get_if<int>(&it->second);
        return v ? *v : fallback;
    }
    /// The string under `key`; `fallback` when missing, unreadable or an integer.
    std::string GetString(std::string_view key, std::string_view fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return std::string(fallback);
        const std::string* v = std::get_if<std::string>(&it->second);
        return v ? *v : std::string(fallback);
    }
    /// The value under `key`, or nullptr.
    const Value* Find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    /// Stores `value` under `key` and marks the key changed; refuses (and logs) a key or a text
    /// longer than a store keeps, leaving the key as it was.
    bool Set(std::string_view key, Value value) {
        const std::string* text = std::get_if<std::string>(&value);
        if (key.size() > kMaxStoredKeyBytes || (text && text->size() > kMaxStoredTextBytes)) {
            Log::Error("store",
                       "a " + std::string(key.size() > kMaxStoredKeyBytes ? "key" : "value") + " of " +
                           std::to_string(key.size() > kMaxStoredKeyBytes ? key.size() : text->size()) +
                           " bytes is longer than a store keeps; it was not stored");
            return false;
        }
        auto it = values_.find(key);
        if (it == values_.end())
            values_.emplace(std::string(key), std::move(value));
        else
            it->second = std::move(value);
        MarkChanged(key);
        return true;
    }
    /// Removes `key` and marks it changed, present or not: the file may hold a row for it
    /// that was not loaded (an unreadable value).
    void Erase(std::string_view key) {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
        MarkChanged(key);
    }
    /// Removes every key; the next flush empties the stored table first.
    void Clear() {
        values_.clear();
        changed_.clear();
        cleared_ = true;
    }
    /// Loads a value read from disk without marking it changed.
    void Load(std::string key, Value value) { values_.insert_or_assign(std::move(key), std::move(value)); }

    /// Keys set or erased since the last MarkFlushed.
    const std::set<std::string, std::less<>>& changed() const { return changed_; }
    /// Whether everything was cleared since the last MarkFlushed.
    bool cleared() const { return cleared_; }
    bool dirty() const { return cleared_ || !changed_.empty(); }
    /// Forgets the change list once it reached disk.
    void MarkFlushed() {
        changed_.clear();
        cleared_ = false;
    }

private:
    void MarkChanged(std::string_view key) {
        if (changed_.find(key) == changed_.end()) changed_.emplace(key);
    }

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changed_;
    bool cleared_ = false;
};

} // namespace engine
