#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Events/Event.h"
#include "Tests/Support/CapturedLog.h"

using Engine::Event;
using Engine::GuardedEvent;
using Engine::Object;
using Engine::Subscription;

TEST(Event, HandlersRunInOrderOverASnapshot) {
    using Call = std::pair<std::string, int>;
    Event<int> event;
    std::vector<Call> calls;
    // `late` and `b` are declared ahead of the first handler because it refers to both.
    Subscription late;
    Subscription b;
    Subscription a = event.Subscribe([&](int v) {
        calls.emplace_back("a", v);
        // Added while raising: only from the next raising on.
        if (!late.IsSubscribed()) late = event.Subscribe([&](int w) { calls.emplace_back("late", w); });
        // Removed while raising: not called later in this raising.
        b.Unsubscribe();
    });
    // Subscribed after `a`, so it is already in the snapshot of the first raising when `a` removes
    // it.
    b = event.Subscribe([&](int v) { calls.emplace_back("b", v); });

    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<Call>{{"a", 1}, {"a", 2}, {"late", 2}}));
}

TEST(Event, HandlerAddedTwiceIsCalledTwiceAndRemovedByIdentity) {
    Event<> event;
    int count = 0;
    Subscription first = event.Subscribe([&] { ++count; });
    Subscription second = event.Subscribe([&] { ++count; });
    event.Raise();
    EXPECT_EQ(count, 2);
    // The two handlers do the same, so the handle alone tells them apart. One stays, and the next
    // raising takes the count from 2 to 3.
    first.Unsubscribe();
    first.Unsubscribe();  // harmless
    event.Raise();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Event, SubscriptionEndsWithItsHandleUnlessDetached) {
    Event<> event;
    int count = 0;
    { Subscription scoped = event.Subscribe([&] { ++count; }); }
    // The temporary handle dies at the end of this line; Detach keeps its handler, which makes the
    // one call counted below.
    event.Subscribe([&] { ++count; }).Detach();
    event.Raise();
    EXPECT_EQ(count, 1);
    // A copied handle starts empty: copies of components do not share subscriptions.
    Subscription original = event.Subscribe([&] { ++count; });
    // Copying must leave the original subscribed, or copying a component would silently cut its
    // handlers.
    Subscription copy(original);
    EXPECT_TRUE(original.IsSubscribed());
    EXPECT_FALSE(copy.IsSubscribed());
}

TEST(Event, DeadOwnerIsSkippedAndDropped) {
    Event<> event;
    int count = 0;
    auto owner = std::make_unique<Object>("owner");
    Subscription s = event.Subscribe(*owner, [&] { ++count; });
    event.Raise();
    owner.reset();
    // This raising finds the owner gone, skips the handler and drops it, so the count stays 1 and
    // no handler is left.
    event.Raise();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(event.HandlerCount(), 0u);

    // Also when an earlier handler of the same raising destroys the owner.
    auto dying = std::make_unique<Object>("dying");
    // Subscribed before the victim, so the owner dies after the raising has begun but before its
    // handler's turn.
    Subscription killer = event.Subscribe([&] { dying.reset(); });
    Subscription victim = event.Subscribe(*dying, [&] { ++count; });
    event.Raise();
    EXPECT_EQ(count, 1);
    // Only the killer is left: the victim was dropped in the same raising that destroyed its
    // owner.
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> event;
        // The handle lives outside this block, so the event is destroyed first and the handle has
        // to notice.
        s = event.Subscribe([] {});
    }
    EXPECT_FALSE(s.IsSubscribed());
    s.Unsubscribe();
}

TEST(Event, GuardedEventLogsEachThrowingHandlerAndGoesOn) {
    TestSupport::CapturedLog log;
    GuardedEvent<std::string> event;
    std::vector<std::string> calls;
    // The failing handler comes first, so the second one being called shows that the raising went
    // on.
    Subscription a = event.Subscribe([&](const std::string&) { throw std::runtime_error("first failed"); });
    Subscription b = event.Subscribe([&](const std::string& reason) { calls.push_back(reason); });
    event.Raise("bye");
    EXPECT_EQ(calls, std::vector<std::string>{"bye"});
    EXPECT_EQ(log.Exceptions(), std::vector<std::string>{"first failed"});
}

TEST(Event, PlainEventLetsAnExceptionThrough) {
    Event<> event;
    Subscription a = event.Subscribe([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(event.Raise(), std::runtime_error);
}

TEST(Event, NestedRaisingUsesItsOwnSnapshot) {
    Event<int> event;
    std::vector<int> seen;
    Subscription a = event.Subscribe([&](int depth) {
        seen.push_back(depth);
        // Raises again only at depth 0, which ends the recursion after one nested call.
        if (depth == 0) event.Raise(1);
    });
    event.Raise(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

// A handler without an owner that is removed by an earlier handler of the same raising, together with
// what it works on, must not run on freed memory.
TEST(Event, HandlerRemovedByAnEarlierOneDoesNotRun) {
    struct Listener {
        int calls = 0;
        // As a member, the handle ends the subscription when the listener is destroyed.
        Subscription subscription;
    };
    Event<> event;
    auto listener = std::make_unique<Listener>();
    Subscription first = event.Subscribe([&] { listener.reset(); });
    // Captures a bare pointer and names no owner, so nothing but the removal by the handle keeps
    // it from running after the reset.
    listener->subscription = event.Subscribe([target = listener.get()] { ++target->calls; });
    event.Raise();
    EXPECT_EQ(listener, nullptr);
    EXPECT_EQ(event.HandlerCount(), 1u);

    // Also after Clear from inside a handler.
    int later = 0;
    // `clearing` runs before `after`, which is in the same snapshot but has been removed by Clear
    // when its turn comes.
    Subscription clearing = event.Subscribe([&] { event.Clear(); });
    Subscription after = event.Subscribe([&] { ++later; });
    event.Raise();
    EXPECT_EQ(later, 0);
}

// Many events with a listener each, made, ended and made again (their state comes from pooled memory
// that the ended ones hand back), some on another thread than the one that raises and ends them:
// each raising reaches its own listener only.
TEST(Event, ManyEventsEachReachOnlyTheirOwnListenerWhereverMadeAndEnded) {
    constexpr int Count = 300;
    struct Held {
        Event<int> event;
        Subscription subscription;
        int received = -1;
    };
    const auto make = [](std::vector<std::unique_ptr<Held>>& into, int first) {
        for (int i = first; i < first + Count; ++i) {
            auto held = std::make_unique<Held>();
            Held* raw = held.get();
            held->subscription = held->event.Subscribe([raw](int value) { raw->received = value; });
            into.push_back(std::move(held));
        }
    };
    std::vector<std::unique_ptr<Held>> events;
    std::thread maker([&] { make(events, 0); });
    maker.join();
    // Every other one ends here, on another thread than the one that made it.
    for (int i = 0; i < Count; i += 2) events[static_cast<std::size_t>(i)].reset();
    make(events, Count);
    std::thread raiser([&] {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i]) events[i]->event.Raise(static_cast<int>(i));
    });
    raiser.join();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!events[i]) continue;
        EXPECT_EQ(events[i]->received, static_cast<int>(i));
        EXPECT_EQ(events[i]->event.HandlerCount(), 1u);
        events[i]->subscription.Unsubscribe();
        EXPECT_EQ(events[i]->event.HandlerCount(), 0u);
    }
    std::thread ender([&] { events.clear(); });
    ender.join();
}
