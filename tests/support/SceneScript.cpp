// Plays one seeded script of keys, ticks and commands on a game and
// writes the picture it leaves as a PPM file. Built for every system, so
// that the pictures of two builds can be compared pixel for pixel. With "-"
// the picture goes to standard output as a plain PPM, a row of pixels a
// line, for a page, which has no files.
//   scene_script <picture.ppm | ->

#include "platform/Application.h"
#include "tests/support/Invariants.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

void Play(Scene& AWell) {
    std::mt19937 random(20261216);
    const Move moves[] = {Move::Left, Move::Right, Move::Turn, Move::Turn, Move::Down, Move::Down};
    for (int event = 0; event < 20000; ++event) {
        const int pick = int(random() % 1000);
        if (pick < 480)
            AWell.tick();
        else if (pick < 960)
            AWell.move(moves[random() % 6]);
        else if (pick < 975)
            NearlyFillARow(AWell, std::uint32_t(random()));
        else if (pick < 995)
            AWell.showGrid(random() % 2 == 0);
        else if (pick < 997)
            AWell.restart();
        else
            AWell.game().SetRunning(random() % 2 == 0);
    }
}

TColor PixelAt(const TBitmap& APicture, int X, int Y) {
    return APicture.Canvas().GetPixel(X, Y);
}

void PrintPlainPpm(const TBitmap& APicture) {
    std::printf("P3\n%d %d\n255\n", APicture.Width(), APicture.Height());
    for (int y = 0; y < APicture.Height(); ++y) {
        std::string line;
        for (int x = 0; x < APicture.Width(); ++x) {
            const TColor colour = PixelAt(APicture, x, y);
            line += std::to_string(GetRValue(colour)) + ' ' + std::to_string(GetGValue(colour)) +
                    ' ' + std::to_string(GetBValue(colour)) + ' ';
        }
        std::printf("%s\n", line.c_str());
    }
}

bool WritePpm(const TBitmap& APicture, const char* APath) {
    std::FILE* file = std::fopen(APath, "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", APicture.Width(), APicture.Height());
    for (int y = 0; y < APicture.Height(); ++y)
        for (int x = 0; x < APicture.Width(); ++x) {
            const TColor colour = PixelAt(APicture, x, y);
            const unsigned char rgb[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
            std::fwrite(rgb, 1, 3, file);
        }
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scene_script <picture.ppm | ->\n");
        return 2;
    }
#ifndef _WIN32
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    int systemArgc = 1;
    TApplication application(systemArgc, argv);
    Scene well(7);
    Play(well);
    if (std::string(argv[1]) == "-") {
        PrintPlainPpm(well.picture());
        return 0;
    }
    if (!WritePpm(well.picture(), argv[1])) {
        std::fprintf(stderr, "scene_script: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
