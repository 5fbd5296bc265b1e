#pragma once

#include <memory>
#include <span>
#include <string>

#include "DataViz/Data/DataPoint.h"
#include "DataViz/Data/DataSeries.h"
#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Host/GlyphKind.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/Shader.h"
#include "Engine/UI/WorldTextLabel.h"

namespace DataViz::Interaction {
class DataElementView;
}

namespace DataViz::Visualization {

// Every 3D piece of a chart and of the stage: a new object under parent (none: the scene's root),
// placed in the parent's local space, with a colour material of its own so that it can be recoloured
// and highlighted alone.
class PrimitiveFactory {
public:
    // The cube primitive (with its box collider), scaled to size.
    static Engine::SceneObject& CreateBox(Engine::Vector3 localPosition, Engine::Vector3 size, Engine::Color color,
                                          Engine::Transform* parent, const std::string& objectName);
    static Engine::SceneObject& CreateSphere(Engine::Vector3 localPosition, float diameter, Engine::Color color,
                                             Engine::Transform* parent, const std::string& objectName);
    // The cylinder primitive scaled to size: size.x wide and 2 size.y tall.
    static Engine::SceneObject& CreateCylinder(Engine::Vector3 localPosition, Engine::Vector3 size, Engine::Color color,
                                               Engine::Transform* parent, const std::string& objectName);
    // A sphere, cube or cylinder whose whole extent is size (a sphere as wide as the largest side);
    // any other kind is a cylinder.
    static Engine::SceneObject& CreateGlyph(GlyphKind kind, Engine::Vector3 localPosition, Engine::Vector3 size,
                                            Engine::Color color, Engine::Transform* parent, const std::string& objectName);
    // The mesh drawn and hit as it is (a mesh collider of the same mesh).
    static Engine::SceneObject& CreateMeshObject(std::shared_ptr<Engine::Mesh> mesh, Engine::Vector3 localPosition,
                                                 Engine::Color color, Engine::Transform* parent,
                                                 const std::string& objectName);
    // A polyline through positions in the parent's local space, with rounded ends and joints.
    static Engine::LineRenderer& CreateLine(std::span<const Engine::Vector3> positions, float width, Engine::Color color,
                                            Engine::Transform* parent, const std::string& objectName);
    // A clone of the chart style's 3D text template, uniformly scaled to worldSize; raises the style's
    // error without a style or template.
    static Engine::WorldTextLabel& CreateLabel(Engine::Transform* parent, const std::string& text,
                                               Engine::Vector3 localPosition, float worldSize, Engine::Color color,
                                               const std::string& objectName);
    // The one door through which a chart element becomes selectable; none for no object.
    static Interaction::DataElementView* MakeSelectable(Engine::SceneObject* object, Data::DataSetPtr dataSet,
                                                        const Data::DataSeries* series, const Data::DataPoint* point);
    // MakeSelectable for a box, sphere, cylinder, glyph or mesh object made here (recoloured or not):
    // the same element, made without searching the piece for the renderer it was made with.
    static Interaction::DataElementView& MakePieceSelectable(Engine::SceneObject& piece, Data::DataSetPtr dataSet,
                                                             const Data::DataSeries* series,
                                                             const Data::DataPoint* point);

    // A new material of the first shader the renderer provides among lit, simple lit, sprite, unlit
    // colour and standard (the error shader when none), in color, slightly smooth and metallic.
    static std::shared_ptr<Engine::Material> CreateColorMaterial(Engine::Color color);
    // A new colour material for the object's renderer; nothing without one.
    static void ApplyColor(Engine::SceneObject& object, Engine::Color color);
    // The main colour, then "_BaseColor" and "_Color" where the shader has them.
    static void WriteColor(Engine::Material& material, Engine::Color color);

private:
    static Engine::SceneObject& CreatePrimitive(Engine::PrimitiveType type, Engine::Vector3 localPosition,
                                                Engine::Vector3 size, Engine::Color color, Engine::Transform* parent,
                                                const std::string& objectName);
    // Looked up once per process; looked up again while none was found.
    static const Engine::Shader* GetShader();
    // The shader with the surface every element shares (smoothness, metallic), made once per shader.
    static const Engine::Material& SurfaceMaterial();
    // The surface in color, kept for the few colours a chart uses (its palette), so that each
    // element's copy needs no property looked up by name.
    static const Engine::Material& SurfaceIn(Engine::Color color);
};

}  // namespace DataViz::Visualization
