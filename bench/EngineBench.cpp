// How long the game's operations take, beside one copy of a whole scene, and
// how much they allocate and repaint.
//
//   kobblet_bench [--benchmark_filter=...]
//
// Counters: allocs is heap allocations per operation; dirty_px the pixels an
// operation really changed on the canvas (what the window repaints).

#include "platform/Keys.h"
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

// Counts allocations and changed pixels over a benchmark's timed loop.
class Meter {
public:
    explicit Meter(TCanvas& ACanvas) : FCanvas(ACanvas) {
        FChanges.reserve(64);
        FCanvas.TakeChanges(FChanges);
        FCanvas.TakeChanges(FChanges); // both vectors now have room
        FStart = gAllocations;
    }
    void Take() {
        FCanvas.TakeChanges(FChanges);
        for (const TRect& r : FChanges)
            FDirty += double(r.Width()) * r.Height();
    }
    // Forgets the changes of the benchmark's own set-up.
    void Skip() { FCanvas.TakeChanges(FChanges); }
    void Report(benchmark::State& AState) {
        Take();
        const double n = double(AState.iterations());
        AState.counters["allocs"] = double(gAllocations - FStart) / n;
        AState.counters["dirty_px"] = FDirty / n;
    }

private:
    TCanvas& FCanvas;
    std::vector<TRect> FChanges;
    long FStart;
    double FDirty = 0;
};

// Rows 11 to 19 half full, none of them complete.
void HalfFull(Well& AWell) {
    AWell.fill({"#.#.##.#..#.##", ".##.#.##.#.#.#", "#.#.##.#..#.##", "##..#.#.##.#..",
                "#.#.##.#..#.##", ".##.#.##.#.#.#", "#.#.##.#..#.##", "##..#.#.##.#..",
                "#.#.##.#..#.##"});
    AWell.redraw();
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

void BM_FallingTick(benchmark::State& AState) {
    Well well;
    HalfFull(well);
    well.place(4, 6, 3, 7);
    well.game().DrawPiece();
    well.game().TimerTick(nullptr); // the score text is rendered once
    Meter meter(well.canvas());
    for (auto _ : AState) {
        if (well.piece().FRow >= 8) {
            well.game().ErasePiece();
            well.piece().FRow = 3;
            well.game().DrawPiece();
            meter.Skip();
        }
        well.game().TimerTick(nullptr);
        meter.Take();
    }
    meter.Report(AState);
}
BENCHMARK(BM_FallingTick);

void BM_WorstTick(benchmark::State& AState) {
    // Full to three rows under the top, where the next piece appears: the
    // tick goes on past the clearing to a new piece, not to the game's end.
    Well well;
    std::vector<std::string> rows(3, std::string(14, '.'));
    for (int row = kWellTop + 3; row < kWellBottom - 3; ++row) {
        std::string line(14, '#');
        line[std::size_t(row % 14)] = '.';
        rows.push_back(line);
    }
    for (int i = 0; i < 3; ++i)
        rows.push_back("#######.######");
    for (auto _ : AState) {
        AState.PauseTiming();
        well.fill(rows, kWellTop);
        well.place(1, 7, 17, 5);
        well.redraw();
        AState.ResumeTiming();
        well.game().TimerTick(nullptr); // lands, clears three rows, spawns
    }
}
BENCHMARK(BM_WorstTick);

void BM_HandleKey(benchmark::State& AState) {
    const auto key = std::uint16_t(AState.range(0));
    Well well;
    HalfFull(well);
    TDiamonds& piece = well.place(2, 6, 4, 9);
    well.game().DrawPiece();
    Meter meter(well.canvas());
    int i = 0;
    for (auto _ : AState) {
        // Left and Right take turns, so the piece stays in the open.
        const std::uint16_t code = (key == VK_LEFT || key == VK_RIGHT) && (i++ % 2)
                                       ? std::uint16_t(VK_LEFT + VK_RIGHT - key)
                                       : key;
        well.game().HandleKey(code);
        if (piece.FRow >= 8) {
            well.game().ErasePiece();
            piece.FRow = 4;
            well.game().DrawPiece();
        }
        meter.Take();
    }
    meter.Report(AState);
}
BENCHMARK(BM_HandleKey)->Arg(VK_LEFT)->Arg(VK_RIGHT)->Arg(VK_UP)->Arg(VK_DOWN);

void BM_DrawBoardFullWell(benchmark::State& AState) {
    Well well;
    well.fill(std::vector<std::string>(18, "##############"), kWellTop);
    well.redraw();
    Meter meter(well.canvas());
    for (auto _ : AState)
        well.game().DrawBoard(kSolidTile);
    meter.Report(AState);
}
BENCHMARK(BM_DrawBoardFullWell);

void BM_DrawTile(benchmark::State& AState) {
    const bool transparent = AState.range(0) != 0;
    Well well;
    Meter meter(well.canvas());
    int tile = 4;
    for (auto _ : AState) {
        well.game().DrawTile(tile, 5, 10, transparent);
        tile = tile == 4 ? 5 : 4; // a real change every time
    }
    meter.Report(AState);
}
BENCHMARK(BM_DrawTile)->ArgName("transparent")->Arg(0)->Arg(1);

// The game-over text switches the canvas's font to 20 points and back.
void BM_GameOverText(benchmark::State& AState) {
    Well well;
    Meter meter(well.canvas());
    for (auto _ : AState)
        well.game().DrawGameOver();
    meter.Report(AState);
}
BENCHMARK(BM_GameOverText);

void BM_ScoreText(benchmark::State& AState) {
    Well well;
    Meter meter(well.canvas());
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
