#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Instantiate.h"

namespace Engine {

class CopyRecord;
class Object;
class Scene;
class SceneObject;

// The engine's side of Instantiate: builds the copy of a hierarchy (a friend of the scene classes).
// The copy is assembled detached, so nothing of it takes part in the frame before it is complete
// and placed. Internal to the engine.
class Cloning {
public:
    // The clone of original placed as asked, activated when its scene runs; returns the clone's
    // counterpart of counterpartOf (the clone itself for none).
    static Object& Clone(const SceneObject& original, const Detail::ClonePlacement& placement, const Object* counterpartOf);

private:
    // The copy carries the name given; those below keep their originals' names.
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, std::string name, Scene& scene,
                                                 CopyRecord& record);
};

}  // namespace Engine
