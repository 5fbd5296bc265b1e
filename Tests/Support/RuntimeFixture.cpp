/*
 * Resets the runtime and the probe journal both before and after each test, so neither carries
 * over to the next, and wraps loading a scene and stepping frames in single calls.
 */
#include "Tests/Support/RuntimeFixture.h"

#include "Tests/Support/CallbackProbe.h"

namespace TestSupport {

RuntimeFixture::RuntimeFixture() {
    Engine::Runtime::Reset();
    ProbeJournal().clear();
}

RuntimeFixture::~RuntimeFixture() {
    Engine::Runtime::Reset();
    ProbeJournal().clear();
}

Engine::Scene& RuntimeFixture::LoadScene(std::function<void(Engine::Scene&)> builder, const std::string& name) {
    Engine::SceneManager::RegisterScene(name, std::move(builder));
    Engine::SceneManager::LoadScene(name);
    // Applies the requested load now, so that the scene fetched next can be the new one.
    Engine::SceneManager::ApplyPendingLoad();
    return Engine::SceneManager::GetActiveScene();
}

Engine::Scene& RuntimeFixture::ActiveScene() { return Engine::SceneManager::GetActiveScene(); }

void RuntimeFixture::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Engine::Runtime::Step(dt);
}

}  // namespace TestSupport
