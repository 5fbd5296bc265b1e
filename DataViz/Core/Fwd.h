#pragma once

// Declarations of DataViz/Core's types, for headers that only name them.
namespace DataViz {
struct DataTags;
class MaterialColors;
class ProjectLayers;
class SceneCapabilities;
struct SceneCapabilityIds;
class SceneCapabilityRegistry;
class SceneObjectUtil;
class SceneSettings;
}  // namespace DataViz
