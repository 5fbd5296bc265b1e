#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "Engine/Core/BlockPool.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::BlockPool;
using Engine::Liveness;

namespace {

TEST(BlockPoolTest, BlocksAreAlignedDistinctAndTakenAgainOnceGivenBack) {
    std::set<void*> live;
    std::vector<std::pair<void*, std::size_t>> taken;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{200},
                                   BlockPool::LargestBlock, BlockPool::LargestBlock + 1, std::size_t{100000}}) {
        for (int i = 0; i < 50; ++i) {
            void* block = BlockPool::Allocate(size);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % BlockPool::Granule, 0u);
            EXPECT_TRUE(live.insert(block).second) << "a block handed out twice, size " << size;
            // The whole block is ours to write.
            std::memset(block, 0xAB, size);
            taken.emplace_back(block, size);
        }
    }
    const auto before = BlockPool::ThreadBytesInUse();
    for (const auto& [block, size] : taken) BlockPool::Free(block, size);
    BlockPool::Free(nullptr, 64);
    if (!BlockPool::IsPooling()) return;
    EXPECT_LT(BlockPool::ThreadBytesInUse(), before);
    // Given back, a block of the same size class comes again rather than new memory.
    void* block = BlockPool::Allocate(200);
    EXPECT_TRUE(live.contains(block));
    BlockPool::Free(block, 200);
}

// Blocks given back and taken again in turns, as a clear and the next build do: every block comes
// again exactly once, and none is handed out while it is out already.
TEST(BlockPoolTest, BlocksGivenBackInTurnsComeAgainEachOnce) {
    if (!BlockPool::IsPooling()) GTEST_SKIP() << "the pools are bypassed in this build";
    for (const std::size_t size : {std::size_t{16}, std::size_t{184}, std::size_t{440}}) {
        SCOPED_TRACE(size);
        std::vector<void*> out;
        for (int i = 0; i < 64; ++i) out.push_back(BlockPool::Allocate(size));
        std::set<void*> given(out.begin(), out.end());
        // Back in two halves with takes between them, each taken block written whole.
        std::set<void*> again;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 32; ++i) {
                BlockPool::Free(out.back(), size);
                out.pop_back();
            }
            for (int i = 0; i < 16; ++i) {
                void* block = BlockPool::Allocate(size);
                std::memset(block, 0xCD, size);
                EXPECT_TRUE(given.contains(block));
                EXPECT_TRUE(again.insert(block).second) << "a block handed out twice";
            }
        }
        for (int i = 0; i < 32; ++i) {
            void* block = BlockPool::Allocate(size);
            EXPECT_TRUE(given.contains(block));
            EXPECT_TRUE(again.insert(block).second) << "a block handed out twice";
        }
        EXPECT_EQ(again, given);
        for (void* block : again) BlockPool::Free(block, size);
    }
}

TEST(BlockPoolTest, ABlockGivenBackOnAnotherThreadServesThatThread) {
    void* block = BlockPool::Allocate(48);
    std::thread other([block] {
        BlockPool::Free(block, 48);
        if (!BlockPool::IsPooling()) return;
        void* again = BlockPool::Allocate(48);
        EXPECT_EQ(again, block);
        BlockPool::Free(again, 48);
    });
    other.join();
}

TEST(LivenessTest, AnEndedHandleAndItsCopiesReadDeadAndASlotTakenAgainNeverRevivesThem) {
    EXPECT_FALSE(Liveness().IsSet());
    EXPECT_FALSE(Liveness().IsAlive());
    const Liveness first = Liveness::Begin();
    const Liveness copy = first;
    EXPECT_TRUE(first.IsSet());
    EXPECT_TRUE(copy.IsAlive());
    first.End();
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_TRUE(copy.IsSet());
    // A second End changes nothing, even after the slot went to another object.
    std::vector<Liveness> later;
    for (int i = 0; i < 10; ++i) later.push_back(Liveness::Begin());
    copy.End();
    for (const Liveness& handle : later) EXPECT_TRUE(handle.IsAlive());
    EXPECT_FALSE(first.IsAlive());
    for (const Liveness& handle : later) handle.End();
    for (const Liveness& handle : later) EXPECT_FALSE(handle.IsAlive());
}

TEST(LivenessTest, HandlesAreReadOnOtherThreadsWhileObjectsComeAndGo) {
    std::vector<Liveness> handles;
    for (int i = 0; i < 5000; ++i) handles.push_back(Liveness::Begin());
    for (std::size_t i = 0; i < handles.size(); i += 2) handles[i].End();
    std::size_t alive = 0;
    std::thread reader([&handles, &alive] {
        for (const Liveness& handle : handles) alive += handle.IsAlive() ? 1 : 0;
    });
    // New slots (and pages of slots) are made meanwhile.
    std::vector<Liveness> more;
    for (int i = 0; i < 20000; ++i) more.push_back(Liveness::Begin());
    reader.join();
    EXPECT_EQ(alive, handles.size() / 2);
    for (const Liveness& handle : more) handle.End();
    for (std::size_t i = 1; i < handles.size(); i += 2) handles[i].End();
}

class PooledObjectTest : public TestSupport::RuntimeFixture {};

TEST_F(PooledObjectTest, RefsToManyObjectsReadNullOnceEachIsDestroyedWhateverComesInItsPlace) {
    std::vector<Engine::Ref<Engine::SceneObject>> refs;
    for (int i = 0; i < 300; ++i) refs.emplace_back(Engine::SceneObject::Create("Element " + std::to_string(i)));
    for (std::size_t i = 0; i < refs.size(); i += 3) Engine::DestroyImmediate(refs[i].Get());
    // Their memory and slots are taken again at once by new objects.
    std::vector<Engine::Ref<Engine::SceneObject>> newcomers;
    for (int i = 0; i < 100; ++i) newcomers.emplace_back(Engine::SceneObject::Create("New " + std::to_string(i)));
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (i % 3 == 0)
            EXPECT_EQ(refs[i].Get(), nullptr) << i;
        else
            ASSERT_NE(refs[i].Get(), nullptr) << i;
    }
    for (const auto& ref : newcomers) EXPECT_TRUE(Engine::IsAlive(ref));
    EXPECT_EQ(refs[1]->GetName(), "Element 1");
}

}  // namespace
