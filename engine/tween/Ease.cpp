// Placeholder until the tween manager lands.
#include "engine/tween/Ease.h"

namespace engine {
float Evaluate(Ease, float t) { return t; }
bool ParseEase(std::string_view, Ease&) { return false; }
} // namespace engine
