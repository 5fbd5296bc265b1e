#include "Engine/Platform/ProcessStatic.h"

namespace Engine {

namespace {

// The registered values as an intrusive list, so registering never allocates or throws.
ProcessStatics*& Head() {
    static ProcessStatics* head = nullptr;
    return head;
}

}  // namespace

ProcessStatics::ProcessStatics() : next_(Head()) {
    if (next_ != nullptr) next_->previous_ = this;
    Head() = this;
}

ProcessStatics::~ProcessStatics() {
    if (previous_ != nullptr)
        previous_->next_ = next_;
    else
        Head() = next_;
    if (next_ != nullptr) next_->previous_ = previous_;
}

void ProcessStatics::ResetAll() {
    for (ProcessStatics* value = Head(); value != nullptr; value = value->next_) value->ResetValue();
}

}  // namespace Engine
