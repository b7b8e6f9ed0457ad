#pragma once
// The persistent key-value store: string keys holding a 32-bit integer or a string. Writes are
// visible to reads at once and reach disk at Flush, all together or not at all.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The longest key and text value a store keeps. Longer writes are refused and logged, so
/// whatever a store accepted it can read back.
inline constexpr std::size_t kMaxStoredKeyBytes = 1024;
inline constexpr std::size_t kMaxStoredTextBytes = 1u << 20;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    /// The integer under `key`; `fallback` when the key is missing or holds a string.
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    /// The string under `key`; `fallback` when the key is missing or holds an integer.
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Writes every change since the last flush to disk in one transaction. Returns false (and
    /// keeps the changes in memory) when the disk refused them.
    virtual bool Flush() = 0;
    /// Number of flushes that wrote something (diagnostics and tests).
    virtual int flushCount() const = 0;
};

/// A store kept in memory only, for tests and for running without a writable data directory.
std::unique_ptr<KeyValueStore> MakeMemoryStore();

/// The store the game reads and writes, as the engine's PlayerPrefs facade.
namespace PlayerPrefs {
/// Installs the store used by the calls below (not owned).
void Use(KeyValueStore* store);
KeyValueStore* Current();
bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
void SetInt(std::string_view key, int value);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
/// Flushes the current store to disk; false when the disk refused the changes (they stay in
/// memory for the next flush).
bool Save();
} // namespace PlayerPrefs

} // namespace engine
