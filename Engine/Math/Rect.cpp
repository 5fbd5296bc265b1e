/*
 * Prints a rectangle's corner and size as labelled text for streams.
 */
#include "Engine/Math/Rect.h"

namespace Engine {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ")";
}

}  // namespace Engine
