#include "Engine/Events/Event.h"

#include "Engine/Platform/Log.h"

namespace Engine::Detail {

void ReportHandlerFailure(const std::exception* error) {
    if (error != nullptr)
        Log::Exception(*error);
    else
        Log::Exception("unknown exception in an event handler");
}

}  // namespace Engine::Detail
