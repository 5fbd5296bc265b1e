#pragma once

namespace Engine::Net {

// Advances every web request in flight without blocking; the runtime calls it once per frame,
// just before resuming the routines that wait on requests.
void PollTransfers();

}  // namespace Engine::Net
