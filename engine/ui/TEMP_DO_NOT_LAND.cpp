#include "engine/ui/UiDrawList.h"
namespace engine { void BuildUiDrawList(Scene&, UiDrawList& out) { out.Clear(); } }
