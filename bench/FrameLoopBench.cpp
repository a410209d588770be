// One frame of the loop with nothing to do, and one with 1,000 active components whose
// Update and LateUpdate are empty, against the same work done the plainest way (the
// reference): an update pass and a late-update pass of virtual calls over 1,000 objects, in
// the same run. Goal: the frame within 1.3 times the reference.

#include "engine/Scenes/Component.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"

#include "bench/support/RatioMain.h"

#include <memory>
#include <vector>

namespace
{
constexpr int ComponentCount = 1000;

// Does nothing, in a way the compiler may not remove: otherwise the reference loop is
// optimised away and measures nothing.
inline void Nothing()
{
    asm volatile("");
}

class EmptyUpdate : public Engine::Component
{
protected:
    void Update() override { Nothing(); }
    void LateUpdate() override { Nothing(); }
};

class IUpdatable
{
public:
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
};

class EmptyUpdatable : public IUpdatable
{
public:
    [[gnu::noinline]] void Update() override { Nothing(); }
    [[gnu::noinline]] void LateUpdate() override { Nothing(); }
};

void BM_EmptyFrame(benchmark::State& state)
{
    Engine::FrameLoop loop;
    for (auto _ : state)
    {
        loop.RunFrame();
    }
}

void BM_FrameWithComponents(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Engine::SceneManager::CreateScene("Bench");
    for (int i = 0; i < ComponentCount; ++i)
    {
        Engine::GameObject::Create("Object")->AddComponent<EmptyUpdate>();
    }
    loop.RunFrame(); // every Start runs here, outside the measurement
    for (auto _ : state)
    {
        loop.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * ComponentCount);
}

void BM_DirectVirtualCallsReference(benchmark::State& state)
{
    std::vector<std::unique_ptr<IUpdatable>> items;
    for (int i = 0; i < ComponentCount; ++i)
    {
        items.push_back(std::make_unique<EmptyUpdatable>());
    }
    for (auto _ : state)
    {
        for (const auto& item : items)
        {
            item->Update();
        }
        for (const auto& item : items)
        {
            item->LateUpdate();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ComponentCount);
}
} // namespace

BENCHMARK(BM_EmptyFrame)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameWithComponents)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DirectVirtualCallsReference)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return Tessel::Bench::RunWithRatios(
        argc, argv,
        {{"BM_FrameWithComponents", "BM_DirectVirtualCallsReference", Tessel::Bench::Compare::CpuTime}});
}
