#pragma once
// The two components of one shape, as the shape registry keeps them.

namespace polytank {

class ShapeLogic;
class ShapeTakeDamage;

struct ShapeValues {
    ShapeLogic* shapeLogic = nullptr;
    ShapeTakeDamage* shapeTakeDamage = nullptr;
};

} // namespace polytank
