#include "DataViz/Visualization/Spatial/SpawnVolume.h"

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Data/SeriesStats.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Platform/Hash.h"

namespace DataViz::Visualization::Spatial {

namespace {

// An instance is this many times as tall as it is wide.
constexpr float HeightPerScale = 3.2f;

// Data sets with neither id nor title share one seed. The returned view can point into the data
// set, so it must not outlive it.
std::string_view SeedText(const Data::DataSet& data) {
    if (!data.id.empty()) return data.id;
    if (!data.title.empty()) return data.title;
    return "env";
}

}  // namespace

Engine::Bounds SpawnVolume::WorldBounds() const { return Engine::Bounds(GetTransform().GetPosition(), size); }

void SpawnVolume::Apply(const Data::DataSetPtr& data, const EnvironmentConfig* config) {
    ResetToDefault();
    if (!data) return;
    const Data::DataSeries* series = std::as_const(*data).GetSeries(0);
    if (series == nullptr || config == nullptr) return;

    Engine::SceneObject& root = GetSceneObject().CreateChild("EnvironmentSpawn");
    // Stored before the loop because CreateInstance reads it to parent the cylinder fallback.
    spawnedRoot = Engine::Ref<Engine::SceneObject>(root);

    float min = 0;
    float max = 0;
    Data::SeriesStats::GetRange(series, min, max);
    // One generator serves all points, so a changed count for one point shifts the places of those
    // after it.
    Engine::Random rng(Engine::Hash::Text(SeedText(*data)));
    const Engine::Bounds bounds = WorldBounds();
    const float bottom = GetTransform().GetPosition().y - size.y / 2.0f;

    for (std::size_t i = 0; i < series->points.size(); ++i) {
        const Data::DataPoint& point = series->points[i];
        const int count = config->SpawnCountFor(&point);
        const float scale = config->SpawnScaleFor(point.value, min, max);
        const Engine::Color color = PaletteUtility::ColorAt(static_cast<int>(i));
        for (int n = 0; n < count; ++n) {
            const Engine::Vector3 at = RandomInBounds(bounds, rng);
            const float height = HeightPerScale * scale;
            Engine::SceneObject& instance =
                CreateInstance(*config, {at.x, bottom + height / 2.0f, at.z}, scale, {scale, height, scale}, color, &point);
            // The place was computed in world space, so the world pose is kept whatever the
            // volume's rotation or scale.
            instance.GetTransform().SetParent(&root.GetTransform(), Engine::ParentPose::KeepWorld);
            PrimitiveFactory::MakeSelectable(&instance, data, series, &point);
        }
    }
}

void SpawnVolume::ResetToDefault() {
    if (!*spawnedRoot) return;
    SceneObjectUtil::DestroySafe(*spawnedRoot);
    // Cleared at once, since the old root may last until the end of the frame while Apply already
    // creates the next.
    spawnedRoot = Engine::Ref<Engine::SceneObject>();
}

Engine::SceneObject& SpawnVolume::CreateInstance(const EnvironmentConfig& config, Engine::Vector3 worldPosition, float scale,
                                                 Engine::Vector3 visualSize, Engine::Color color, const Data::DataPoint* point) {
    if (const Engine::SceneObject* spawnTemplate = config.spawnTemplate.Get()) {
        Engine::SceneObject& instance = Engine::Instantiate(*spawnTemplate, nullptr, Engine::ParentPose::KeepWorld);
        instance.SetName(point != nullptr ? point->label : std::string("Spawned"));
        instance.GetTransform().SetPosition(worldPosition);
        // A clone takes only the uniform scale; visualSize and color serve the cylinder alone.
        instance.GetTransform().SetLocalScale({scale, scale, scale});
        // Templates are kept inactive; an instance is shown.
        instance.SetActive(true);
        return instance;
    }
    Engine::SceneObject& glyph = PrimitiveFactory::CreateGlyph(GlyphKind::Cylinder, Engine::Vector3::Zero, visualSize, color,
                                                                &spawnedRoot->Get()->GetTransform(),
                                                                point != nullptr ? point->label : std::string("Tree"));
    // CreateGlyph places in local space, so the world position is set afterwards.
    glyph.GetTransform().SetPosition(worldPosition);
    return glyph;
}

Engine::Vector3 SpawnVolume::RandomInBounds(const Engine::Bounds& bounds, Engine::Random& rng) {
    const auto u = static_cast<float>(rng.NextDouble());
    const auto v = static_cast<float>(rng.NextDouble());
    const Engine::Vector3 min = bounds.Min();
    const Engine::Vector3 max = bounds.Max();
    // With x from -1.5 to 1.5, a draw of 0.25 gives -0.75.
    return {min.x + (max.x - min.x) * Engine::Mathf::Clamp01(u), min.y, min.z + (max.z - min.z) * Engine::Mathf::Clamp01(v)};
}

}  // namespace DataViz::Visualization::Spatial
