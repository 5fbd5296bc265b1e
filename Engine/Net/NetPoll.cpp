#include "Engine/Net/NetPoll.h"

namespace Engine::Net {

void PollTransfers() {}

}  // namespace Engine::Net
