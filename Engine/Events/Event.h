#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/BlockPool.h"
#include "Engine/Core/Object.h"

namespace Engine {

namespace Detail {
// Logs what a guarded handler threw (null: not a standard exception), so the others still run.
void ReportHandlerFailure(const std::exception* error);

struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace Detail

// The handle of one handler in one event. Unsubscribes when reset or destroyed, unless detached.
// A copy starts empty, so a cloned component does not share its original's subscriptions.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::EventStateBase> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    Subscription(const Subscription&) noexcept {}
    Subscription(Subscription&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(const Subscription&) = delete;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Unsubscribe(); }

    // Removes the handler; harmless when already removed or when the event is gone.
    void Unsubscribe() {
        if (id_ == 0) return;
        if (auto state = state_.lock()) state->Remove(id_);
        state_.reset();
        id_ = 0;
    }
    // Forgets the handle and leaves the handler subscribed for the event's life.
    void Detach() {
        state_.reset();
        id_ = 0;
    }
    bool IsSubscribed() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<Detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

// Handlers in subscription order, raised synchronously over a snapshot: a handler added while raising
// runs from the next raising on; one removed while raising (its Subscription reset or destroyed, or
// Clear) does not run later in that raising. A handler given an owner is skipped and dropped once the
// owner is destroyed; a component subscribes with itself as owner. Exceptions from handlers
// propagate; see GuardedEvent.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // The handlers' state is made with the first handler: most events of a chart's elements never get one.
    Event() = default;
    // Handlers are run-time state: a copied event starts with none.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    [[nodiscard]] Subscription Subscribe(Handler handler) { return Add(std::move(handler), Liveness()); }
    [[nodiscard]] Subscription Subscribe(const Object& owner, Handler handler) {
        return Add(std::move(handler), owner.GetLiveness());
    }

    void Raise(Args... args) const { RaiseImpl(false, args...); }

    std::size_t HandlerCount() const { return state_ != nullptr ? state_->entries.size() : 0; }
    void Clear() {
        if (state_ == nullptr) return;
        for (const auto& entry : state_->entries) entry->removed = true;
        state_->entries.clear();
    }

protected:
    void RaiseImpl(bool guarded, Args... args) const {
        if (state_ == nullptr) return;
        // Keep the state alive: a handler may destroy the object that holds this event.
        std::shared_ptr<State> state = state_;
        const EntryList snapshot = state->entries;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            if (entry->owner.IsSet() && !entry->owner.IsAlive()) {
                state->Remove(entry->id);
                continue;
            }
            if (!guarded) {
                entry->handler(args...);
                continue;
            }
            try {
                entry->handler(args...);
            } catch (const std::exception& error) {
                Detail::ReportHandlerFailure(&error);
            } catch (...) {
                Detail::ReportHandlerFailure(nullptr);
            }
        }
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        Liveness owner;
        bool removed = false;
    };
    // Pooled, as the state and entries are: a table's or summary's thousands of element buttons
    // each get one listener, and leave the system heap alone.
    using EntryList = std::vector<std::shared_ptr<Entry>, BlockPoolAllocator<std::shared_ptr<Entry>>>;
    struct State : Detail::EventStateBase {
        EntryList entries;
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->removed = true;
                    entries.erase(it);
                    return;
                }
            }
        }
    };

    Subscription Add(Handler handler, Liveness owner) {
        if (state_ == nullptr) state_ = std::allocate_shared<State>(BlockPoolAllocator<State>());
        auto entry = std::allocate_shared<Entry>(BlockPoolAllocator<Entry>());
        entry->id = ++state_->nextId;
        entry->handler = std::move(handler);
        entry->owner = owner;
        state_->entries.push_back(entry);
        return Subscription(std::weak_ptr<Detail::EventStateBase>(state_), entry->id);
    }

    std::shared_ptr<State> state_;
};

// An event that catches each handler's exception, logs it and goes on with the next handler.
template <typename... Args>
class GuardedEvent : public Event<Args...> {
public:
    void Raise(Args... args) const { this->RaiseImpl(true, args...); }
};

}  // namespace Engine
