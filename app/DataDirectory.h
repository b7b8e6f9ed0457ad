#pragma once
// Where the player's saves live, and opening the save store there. Paths come from the command
// line or the environment and are only ever used as paths.

#include "engine/store/KeyValueStore.h"

#include <memory>
#include <string>

namespace app {

/// The save directory when the command line names none: $XDG_DATA_HOME/polytank, else
/// $HOME/.local/share/polytank, else polytank-data in the current directory; the first of
/// these that exists or can be created (with its parents) wins. Returns an absolute path.
std::string DefaultDataDirectory();

/// Opens the store "<dir>/polytank.db", with `dataDirOrEmpty` as dir or the default directory
/// when it is empty, creating the directory when missing. Never fails: a store that cannot be
/// opened is kept aside or left alone and the game runs on a fresh or in-memory store, with
/// `message` saying what happened for the log (empty when all went well) and, when given,
/// `playerNotice` saying it in the player's words: whether the old save could be read, where
/// it was kept, and whether this session's progress will be kept.
std::unique_ptr<engine::KeyValueStore> OpenGameStore(const std::string& dataDirOrEmpty, std::string& message,
                                                     std::string* playerNotice = nullptr);

} // namespace app
