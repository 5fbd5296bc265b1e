#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/SceneManager.h"
#include "Tests/Support/CapturedLog.h"

namespace TestSupport {

// A fresh runtime per test: statics reset before and after, the log captured. Build a scene in code
// with LoadScene (or create objects straight in the active, already running, empty scene) and step
// frames with Step.
class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture();
    ~RuntimeFixture() override;

    // Registers the builder under name and loads it now, as a host does at start-up: Awake and
    // OnEnable have run and SceneLoaded was raised; Start comes with the first Step. From inside a
    // frame or a load, the load waits for the end of the frame and this returns the present scene.
    Engine::Scene& LoadScene(std::function<void(Engine::Scene&)> builder, const std::string& name = "Test");
    Engine::Scene& ActiveScene();

    // Steps frames of dt seconds each.
    void Step(int frames = 1, double dt = DefaultDelta);

    static constexpr double DefaultDelta = 1.0 / 60.0;

    CapturedLog log;
};

}  // namespace TestSupport
