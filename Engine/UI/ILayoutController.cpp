/*
 * Registers the pending layout pass with the frame once, through a function-local static, however
 * many controllers are constructed.
 */
#include "Engine/UI/ILayoutController.h"

#include "Engine/Core/Runtime.h"
#include "Engine/UI/LayoutRebuilder.h"

namespace Engine {

ILayoutController::ILayoutController() {
    static const bool scheduled =
        (Runtime::AddEngineHook(Phase::Layout, 0, &LayoutRebuilder::UpdatePendingLayouts), true);
    static_cast<void>(scheduled);
}

}  // namespace Engine
