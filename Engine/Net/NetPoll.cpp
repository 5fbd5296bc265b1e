/*
 * Passes the per-frame poll on to the shared transfer pool.
 */
#include "Engine/Net/NetPoll.h"

#include "Engine/Net/TransferPool.h"

namespace Engine::Net {

void PollTransfers() { TransferPool::PollShared(); }

}  // namespace Engine::Net
