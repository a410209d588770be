// One frame of the loop with nothing to do, and one with 1,000 active components whose
// Update is empty, against 1,000 virtual calls made directly (the reference), in the same
// run. The frame also calls each component's LateUpdate: twice the reference's calls.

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
};

class IUpdatable
{
public:
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
};

class EmptyUpdatable : public IUpdatable
{
public:
    [[gnu::noinline]] void Update() override { Nothing(); }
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
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ComponentCount);
}
} // namespace

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_FrameWithComponents);
BENCHMARK(BM_DirectVirtualCallsReference);

int main(int argc, char** argv)
{
    return Tessel::Bench::RunWithRatios(argc, argv,
                                        {{"BM_FrameWithComponents", "BM_DirectVirtualCallsReference"}});
}
