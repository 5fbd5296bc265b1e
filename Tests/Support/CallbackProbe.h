#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"

namespace TestSupport {

// Every callback of every probe, as "<object>.<Callback>", in the order they ran.
std::vector<std::string>& ProbeJournal();
// The journal so far, emptied.
std::vector<std::string> TakeProbeJournal();

// A component that writes each of its callbacks to the journal and then runs `react` with the
// callback's name, so a test can act from inside any callback.
template <int Order = 0>
class OrderedProbe : public Engine::Component {
public:
    static constexpr int ExecutionOrder = Order;

    std::function<void(OrderedProbe&, const std::string&)> react;
    // Adds "(active)" to the OnEnable entry when IsActiveAndEnabled() is true inside it.
    bool noteActiveInEnable = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note(noteActiveInEnable && IsActiveAndEnabled() ? "OnEnable(active)" : "OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnValidate() override { Note("OnValidate"); }

private:
    void Note(const std::string& callback) {
        ProbeJournal().push_back(GetName() + "." + callback);
        if (react) react(*this, callback);
    }
};

using Probe = OrderedProbe<0>;

}  // namespace TestSupport
