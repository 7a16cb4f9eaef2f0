// How long the game's operations take, beside one copy of a whole scene, and
// how much they allocate and repaint.
//
//   kobblet_bench [--benchmark_filter=...]
//
// Counters: allocs is heap allocations per operation; dirty_px the pixels an
// operation really changed on the canvas (what the window repaints).

#include "tests/support/Well.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t ASize) {
    ++gAllocations;
    if (void* p = std::malloc(ASize ? ASize : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* APointer) noexcept {
    std::free(APointer);
}
void operator delete(void* APointer, std::size_t) noexcept {
    std::free(APointer);
}

namespace {

constexpr int kSceneBytes = 256 * 336 * 4;

// Counts allocations and, on a scene, changed pixels over a benchmark's
// timed loop.
class Meter {
public:
    explicit Meter(Well& AWell) : FCanvas(CanvasOf(AWell)) {
        FChanges.reserve(64);
        if (FCanvas) {
            FCanvas->TakeChanges(FChanges);
            FCanvas->TakeChanges(FChanges); // both vectors now have room
        }
        FMark = gAllocations;
    }
    void Take() {
        FAllocations += gAllocations - FMark;
        FMark = gAllocations;
        if (!FCanvas)
            return;
        FCanvas->TakeChanges(FChanges);
        for (const TRect& r : FChanges)
            FDirty += double(r.Width()) * r.Height();
    }
    // Forgets the changes of the benchmark's own set-up.
    void Skip() {
        if (FCanvas)
            FCanvas->TakeChanges(FChanges);
        FMark = gAllocations;
    }
    void Report(benchmark::State& AState) {
        Take();
        const double n = double(AState.iterations());
        AState.counters["allocs"] = double(FAllocations) / n;
        if (FCanvas)
            AState.counters["dirty_px"] = FDirty / n;
    }

private:
    static TCanvas* CanvasOf(Well& AWell) {
        auto* scene = dynamic_cast<Scene*>(&AWell);
        return scene ? &scene->canvas() : nullptr;
    }

    TCanvas* FCanvas;
    long FMark = 0;
    long FAllocations = 0;
    std::vector<TRect> FChanges;
    double FDirty = 0;
};

// Rows 11 to 19 half full, none of them complete.
void Redraw(Well& AWell) {
    if (auto* scene = dynamic_cast<Scene*>(&AWell))
        scene->redraw();
}

void HalfFull(Well& AWell) {
    AWell.fill({"#.#.##.#..#.##", ".##.#.##.#.#.#", "#.#.##.#..#.##", "##..#.#.##.#..",
                "#.#.##.#..#.##", ".##.#.##.#.#.#", "#.#.##.#..#.##", "##..#.#.##.#..",
                "#.#.##.#..#.##"});
    Redraw(AWell);
}

void BM_SceneMemcpy(benchmark::State& AState) {
    std::vector<char> from(kSceneBytes, 1), to(kSceneBytes);
    for (auto _ : AState) {
        std::memcpy(to.data(), from.data(), kSceneBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SceneMemcpy);

// Each step of the game is measured twice: the rules alone (a Well), and the
// rules with the painter on the canvas (a Scene), as the window runs them.
template <class TWell> void BM_FallingTick(benchmark::State& AState) {
    TWell well;
    HalfFull(well);
    well.place(4, 6, 3, 7);
    well.tick(); // the score text is rendered once
    Meter meter(well);
    for (auto _ : AState) {
        if (well.piece().Row >= 8)
            well.place(4, 6, 3, 7);
        well.tick();
        meter.Take();
    }
    meter.Report(AState);
}
BENCHMARK(BM_FallingTick<Well>)->Name("BM_FallingTick/rules");
BENCHMARK(BM_FallingTick<Scene>)->Name("BM_FallingTick/painted");

template <class TWell> void BM_WorstTick(benchmark::State& AState) {
    // Full to three rows under the top, where the next piece appears: the
    // tick goes on past the clearing to a new piece, not to the game's end.
    TWell well;
    std::vector<std::string> rows(3, std::string(14, '.'));
    for (int row = kWellTop + 3; row < kWellBottom - 3; ++row) {
        std::string line(14, '#');
        line[std::size_t(row % 14)] = '.';
        rows.push_back(line);
    }
    for (int i = 0; i < 3; ++i)
        rows.push_back("#######.######");
    Meter meter(well);
    for (auto _ : AState) {
        AState.PauseTiming();
        well.fill(rows, kWellTop);
        well.place(1, 7, 17, 5);
        Redraw(well);
        meter.Skip();
        AState.ResumeTiming();
        well.tick(); // lands, clears three rows, spawns
        meter.Take();
    }
    meter.Report(AState);
}
BENCHMARK(BM_WorstTick<Well>)->Name("BM_WorstTick/rules");
BENCHMARK(BM_WorstTick<Scene>)->Name("BM_WorstTick/painted");

template <class TWell> void BM_HandleKey(benchmark::State& AState) {
    const auto move = Move(AState.range(0));
    TWell well;
    HalfFull(well);
    well.place(2, 6, 4, 9);
    well.move(Move::Turn);
    well.move(Move::Turn);
    well.move(Move::Turn);
    well.move(Move::Turn);
    Meter meter(well);
    int i = 0;
    for (auto _ : AState) {
        // Left and Right take turns, so the piece stays in the open.
        const Move now = move == Move::Left || move == Move::Right
                             ? (i++ % 2 ? (move == Move::Left ? Move::Right : Move::Left) : move)
                             : move;
        well.move(now);
        if (well.piece().Row >= 8)
            well.place(2, 6, 4, 9);
        meter.Take();
    }
    meter.Report(AState);
}
BENCHMARK(BM_HandleKey<Well>)
    ->Name("BM_HandleKey/rules")
    ->Arg(int(Move::Left))
    ->Arg(int(Move::Right))
    ->Arg(int(Move::Turn))
    ->Arg(int(Move::Down));
BENCHMARK(BM_HandleKey<Scene>)
    ->Name("BM_HandleKey/painted")
    ->Arg(int(Move::Left))
    ->Arg(int(Move::Right))
    ->Arg(int(Move::Turn))
    ->Arg(int(Move::Down));

void BM_PaintTile(benchmark::State& AState) {
    const auto kind = AState.range(0) ? SceneChange::What::PieceTile : SceneChange::What::Tile;
    Scene well;
    Meter meter(well);
    int tile = 4;
    for (auto _ : AState) {
        well.paint({kind, 5, 10, tile});
        tile = tile == 4 ? 5 : 4; // a real change every time
    }
    meter.Report(AState);
}
BENCHMARK(BM_PaintTile)->ArgName("transparent")->Arg(0)->Arg(1);

// The game-over text switches the canvas's font to 20 points and back.
void BM_GameOverText(benchmark::State& AState) {
    Scene well;
    Meter meter(well);
    for (auto _ : AState)
        well.paint({SceneChange::What::GameOver});
    meter.Report(AState);
}
BENCHMARK(BM_GameOverText);

void BM_ScoreText(benchmark::State& AState) {
    Scene well;
    Meter meter(well);
    const std::string scores[] = {"得分:1350", "得分:1365"};
    int i = 0;
    for (auto _ : AState)
        well.canvas().TextOut(1, 0, scores[i++ % 2]);
    meter.Report(AState);
}
BENCHMARK(BM_ScoreText);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
