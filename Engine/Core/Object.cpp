#include "Engine/Core/Object.h"


namespace Engine {

namespace {
std::int64_t NextInstanceId() {
    static std::int64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(NextInstanceId()), liveness_(std::make_shared<Liveness>()),
      livenessView_(liveness_) {}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() { liveness_->alive = false; }

}  // namespace Engine
