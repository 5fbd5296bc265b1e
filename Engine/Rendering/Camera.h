#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/LayerMask.h"

namespace Engine {

class Texture2D;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class StereoTargetEye { Both, Left, Right, None };

// A perspective camera at its object's position, looking along the object's +z with +y up, drawing
// into the whole screen (Screen::Width x Screen::Height pixels). Screen points are in pixels from the
// bottom-left corner.
//
// The camera is a pinhole: every ray through a screen point starts at the camera's position (not on
// the near plane), and WorldToScreenPoint is its inverse.
//
//   if (Camera* camera = Camera::Main()) {
//       Ray ray = camera->ScreenPointToRay(mousePosition);
//       ...
//   }
class Camera : public Component {
public:
    static constexpr bool AllowMultiple = false;
    using EnabledLists = ComponentList<Camera>;

    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0.0f;
    LayerMask cullingMask = LayerMask::Everything();
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    StereoTargetEye stereoTargetEye = StereoTargetEye::Both;
    bool allowHDR = true;
    bool allowMSAA = true;
    // The texture it draws into instead of the screen; nullptr: the screen. Recorded only: the host
    // draws the main camera's view to the window.
    std::shared_ptr<Texture2D> targetTexture;

    // Of the enabled cameras on active objects tagged "MainCamera", the one enabled first; nullptr
    // when there is none.
    static Camera* Main();

    int GetPixelWidth() const;
    int GetPixelHeight() const;
    float GetAspect() const;

    // The ray from the camera's position through the screen point: (0, 0) is the bottom-left corner,
    // the screen's centre lies on the camera's forward axis.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    // The pixel the point is seen at, and in z its distance in front of the camera (along the
    // camera's forward axis; negative behind it). A point at z 0 has no pixel: x and y are then not
    // finite.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

    // Takes every setting above and the world position and rotation of other; the enabled flag
    // stays.
    void CopyFrom(const Camera& other);

private:
    float TanHalfFieldOfView() const;
};

}  // namespace Engine
