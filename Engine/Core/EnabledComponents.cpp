#include "Engine/Core/EnabledComponents.h"

#include <memory>

#include "Engine/Core/Internal/EnabledList.h"

namespace Engine::Detail {

EnabledList& NewEnabledList() {
    static std::vector<std::unique_ptr<EnabledList>> lists;
    return *lists.emplace_back(std::make_unique<EnabledList>());
}

const std::vector<Component*>& EnabledEntries(const EnabledList& list) { return list.Entries(); }

std::size_t EnabledCount(const EnabledList& list) { return list.Count(); }

std::uint64_t EnabledChanges(const EnabledList& list) { return list.Changes(); }

}  // namespace Engine::Detail
