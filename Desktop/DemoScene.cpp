/*
 * Builds the demo scene from code: the camera, the solid shapes and pane, the line and the titled
 * canvas are made one after another when the registered builder runs. Each shape and the line gets
 * a material of its own, so a colour belongs to one object. The title's panel and text are
 * children of the canvas object and take their place and scale from it.
 */
#include "Desktop/DemoScene.h"

#include <memory>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/Shader.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"

namespace Desktop {

using namespace Engine;

namespace {

// A new material on each call: recolouring one object can't change another that uses the same
// shader.
std::shared_ptr<Material> Coloured(const char* shader, Color color) {
    auto material = std::make_shared<Material>(Shader::Find(shader));
    material->SetColor(color);
    return material;
}

void Shape(PrimitiveType type, Vector3 position, Vector3 scale, Color color) {
    SceneObject& shape = Primitives::Create(type);
    shape.GetTransform().SetPosition(position);
    shape.GetTransform().SetLocalScale(scale);
    shape.GetComponent<MeshRenderer>()->SetSharedMaterial(Coloured("Lit", color));
}

void Build(Scene&) {
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    eye.GetTransform().SetPositionAndRotation({0.0f, 1.6f, -4.0f}, Quaternion::Euler(12.0f, 0.0f, 0.0f));

    // With a unit cube the slab is 0.1 thick around y = -0.05, so its top lies at y = 0, where the
    // shapes stand.
    Shape(PrimitiveType::Cube, {0.0f, -0.05f, 1.0f}, {8.0f, 0.1f, 8.0f}, Color(0.35f, 0.37f, 0.4f));
    Shape(PrimitiveType::Cube, {-1.5f, 0.5f, 0.0f}, Vector3::One, Color(0.85f, 0.2f, 0.2f));
    Shape(PrimitiveType::Sphere, {0.0f, 0.5f, 0.0f}, Vector3::One, Color(0.2f, 0.7f, 0.3f));
    Shape(PrimitiveType::Cylinder, {1.5f, 0.5f, 0.0f}, {1.0f, 0.5f, 1.0f}, Color(0.2f, 0.4f, 0.9f));
    // At z = -1.2 the pane lies between the camera at z = -4 and the row of shapes at z = 0, so
    // they are seen through it.
    Shape(PrimitiveType::Cube, {0.0f, 1.0f, -1.2f}, {3.6f, 0.6f, 0.05f}, Color(1.0f, 1.0f, 1.0f, 0.25f));

    SceneObject& axis = SceneObject::Create("Axis");
    auto& line = axis.AddComponent<LineRenderer>();
    line.SetSharedMaterial(Coloured("Unlit Color", Color::White));
    const std::vector<Vector3> points{{-2.5f, 1.5f, 0.5f}, {0.0f, 2.0f, 0.5f}, {2.5f, 1.5f, 0.5f}};
    line.SetPositions(points);
    line.startWidth = line.endWidth = 0.04f;
    line.startColor = Color::Yellow;
    line.endColor = Color(1.0f, 0.5f, 0.0f);

    SceneObject& title = SceneObject::Create("Title");
    auto& canvas = title.AddComponent<Canvas>();
    // 420 by 70 canvas units at scale 0.008 come to 3.36 by 0.56 world units.
    canvas.GetRectTransform().SetSizeDelta({420.0f, 70.0f});
    title.GetTransform().SetPosition({0.0f, 2.5f, 1.5f});
    title.GetTransform().SetLocalScale({0.008f, 0.008f, 0.008f});
    SceneObject& panel = SceneObject::Create("Panel", &title);
    auto& background = panel.AddComponent<Image>();
    background.color = Color(0.1f, 0.15f, 0.3f, 0.85f);
    // Anchors at opposite corners tie the panel to the canvas's size instead of a size of its own.
    background.GetRectTransform().SetAnchors(Vector2::Zero, Vector2::One);
    SceneObject& text = SceneObject::Create("Text", &title);
    auto& label = text.AddComponent<UiTextLabel>();
    label.text = "DataViz desktop";
    label.fontSize = 40.0f;
    label.horizontalAlignment = TextLabel::HorizontalAlignment::Center;
    label.verticalAlignment = TextLabel::VerticalAlignment::Middle;
    label.GetRectTransform().SetAnchors(Vector2::Zero, Vector2::One);
}

}  // namespace

void DemoScene::Register() { SceneManager::RegisterScene(Name, Build); }

}  // namespace Desktop
