#pragma once

namespace DataViz {

// The layers this application's scenes use beyond the built-in ones: grabbed stage bars and handles
// go to "Grabbable", chart colliders the player must walk through to "NoCollideWithPlayer", and what
// the player stands on (and the stage is lifted above) to "Ground". Defined
// once where the application registers its scenes; a test defines them again after the runtime's
// reset, which forgets them.
class ProjectLayers {
public:
    static constexpr int Grabbable = 8;
    static constexpr int NoCollideWithPlayer = 9;
    static constexpr int Ground = 10;

    static void Define();
};

}  // namespace DataViz
