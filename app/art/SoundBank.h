#pragma once
// The game's sounds, synthesised at start-up into the AudioClipLibrary under these names, so no
// sound file is shipped or downloaded. Scene builders look clips up by name.

#include <string_view>

namespace app::SoundBank {

inline constexpr std::string_view kShot = "Shot";           // a cannon's shot
inline constexpr std::string_view kShotHeavy = "ShotHeavy"; // a heavy cannon or a drone launch
inline constexpr std::string_view kImpact = "Impact";       // ramming a shape or a tank
inline constexpr std::string_view kPickup = "Pickup";       // gem pickup and skin selection
inline constexpr std::string_view kMenuClick = "MenuClick";
inline constexpr std::string_view kUpgrade = "Upgrade"; // stat point, class or buff chosen
inline constexpr std::string_view kLose = "Lose";       // a tank explodes
inline constexpr std::string_view kShape = "Shape";     // a shape breaks
inline constexpr std::string_view kMusic = "Music";     // the background loop

/// Every clip name above, for tools and tests.
inline constexpr std::string_view kAll[] = {kShot,    kShotHeavy, kImpact, kPickup, kMenuClick,
                                            kUpgrade, kLose,      kShape,  kMusic};

/// Seconds of the music loop (16 bars at 96 beats per minute).
inline constexpr float kMusicSeconds = 40.f;

/// Creates every clip (once per process; later calls do nothing). The effects are short and
/// built at once; the music is deferred until a sounding device first plays it.
void Load();

} // namespace app::SoundBank
