#pragma once
// The saves keep a yes/no as the integer 1 or 0; any other value, 2 included, reads as no.

#include "engine/store/KeyValueStore.h"

namespace polytank {

inline bool LoadFlag(const char* key) {
    return engine::PlayerPrefs::GetInt(key) == 1;
}
inline void SaveFlag(const char* key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

} // namespace polytank
