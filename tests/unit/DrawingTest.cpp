// The scene's drawing, pixel by pixel on an in-memory canvas: what the painter
// makes of each change, and what the game's steps ask it to paint.

#include "tests/support/NeedsAPage.h"
#include "tests/support/Well.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// In the browser, the scene's texts are drawn by the browser's canvas.
KOBBLET_NEEDS_A_PAGE("Drawing*");
// The file has two groups of test names. The parameterised tests further down begin with
// "Drawing/", so they belong to the pattern above.
KOBBLET_NEEDS_A_PAGE("Painter*");

using What = SceneChange::What;
constexpr TColor kLine = ScenePainter::kGridLineColour;

const TCanvas& Sheet() {
    return TileSheet().Canvas();
}

// Fills the whole scene, 16 columns by 21 rows of 16 pixels, in the brush's current colour. The
// tests that call it then expect white, so the brush must not have been changed before.
void Blank(Scene& AScene) {
    AScene.canvas().FillRect(Rect(0, 0, 256, 336));
}

// Both bounds are inclusive, so the walls, the floor and the score's row are looked at too. Each
// comparison adds 0 or 1.
int CountTiles(Scene& AScene, int ATile) {
    int count = 0;
    for (int row = 0; row <= kWellBottom; ++row)
        for (int col = 0; col <= kWellRight; ++col)
            count += AScene.tileAt(col, row) == ATile;
    return count;
}

// The half-open bounds leave out the walls and the floor: 14 columns by 18 rows, 252 cells in all.
int CountInterior(Scene& AScene, int ATile) {
    int count = 0;
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            count += AScene.tileAt(col, row) == ATile;
    return count;
}

int Count(std::span<const SceneChange> AChanges, What AKind) {
    return int(std::count_if(AChanges.begin(), AChanges.end(), [AKind](const SceneChange& AChange) {
        return AChange.Kind == AKind;
    }));
}

// A tile is a quarter of the sheet's width: 32 / 4 = 8. A height of 52 holds six whole rows of 8,
// so 6 * 4 = 24 tiles. The scene is 16 by 21 tiles, which gives 128 by 168 pixels.
TEST(Painter, MeasuresTheSheetInWholeRowsOfFourSquareTiles) {
    TBitmap sheet;
    sheet.SetSize(32, 52);
    const ScenePainter painter(sheet);
    EXPECT_EQ(painter.TileSize(), 8);
    EXPECT_EQ(painter.TileCount(), 24) << "a partial last row of tiles is ignored";
    EXPECT_EQ(painter.SceneWidth(), 128);
    EXPECT_EQ(painter.SceneHeight(), 168);
}

TEST(Painter, KeepsItsOwnCopyOfTheTileSheet) {
    auto sheet = std::make_unique<TBitmap>();
    sheet->Assign(TileSheet());
    const ScenePainter painter(*sheet);
    // The source bitmap is gone before the painter's tiles are read, so the pixel below can only
    // come from a copy.
    sheet.reset();
    EXPECT_EQ(painter.Tiles().Canvas().GetPixel(16, 0), TileSheet().Canvas().GetPixel(16, 0));
}

// Cell (3, 4) starts at pixel (48, 64). Tile 5 is the second tile of the sheet's second row, as 5
// = 1 * 4 + 1, so its square starts at (16, 16). The three checks at the end look just left, right
// and below for paint that spilled over.
TEST(Painter, AnOpaqueTileCopiesItsSheetSquareOntoTheCell) {
    Scene well;
    Blank(well);
    well.paint({What::Tile, 3, 4, 5});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(well.canvas().GetPixel(48 + x, 64 + y), Sheet().GetPixel(16 + x, 16 + y))
                << x << "," << y;
    EXPECT_EQ(well.canvas().GetPixel(47, 64), clWhite);
    EXPECT_EQ(well.canvas().GetPixel(64, 79), clWhite);
    EXPECT_EQ(well.canvas().GetPixel(48, 80), clWhite);
}

TEST(Painter, APieceTileLooksLikeTheOpaqueOneForEveryTile) {
    Scene opaque, transparent;
    // Fourteen tiles fit between the walls, so tiles 14 and 15 go to columns 1 and 2 of the next
    // row. The compared area, y 80 to 111 and x 16 to 239, covers both rows.
    for (int tile = 0; tile < 16; ++tile) {
        opaque.paint({What::Tile, 1 + tile % 14, 5 + tile / 14, tile});
        transparent.paint({What::PieceTile, 1 + tile % 14, 5 + tile / 14, tile});
    }
    for (int y = 80; y < 112; ++y)
        for (int x = 16; x < 240; ++x)
            ASSERT_EQ(opaque.canvas().GetPixel(x, y), transparent.canvas().GetPixel(x, y))
                << x << "," << y;
}

TEST(Painter, APieceTileLeavesOutTheKeyColour) {
    TBitmap sheet;
    sheet.Assign(TileSheet());
    sheet.Canvas().SetPixel(16 + 3, 16 + 4, 0xFF00FF); // inside tile 5
    // Built after the pixel is set, because the painter copies the sheet and would not see a later
    // change.
    const ScenePainter painter(sheet);
    TBitmap picture;
    picture.SetSize(256, 336);
    picture.Canvas().Brush.Color = clBlue;
    picture.Canvas().FillRect(Rect(0, 0, 256, 336));

    // Cell (2, 2) starts at (32, 32), so the keyed pixel falls on (35, 36) and must keep the blue
    // beneath it, while its neighbour is copied. The opaque Tile drawn next to it copies the key
    // colour like any other.
    painter.Paint(picture.Canvas(), {What::PieceTile, 2, 2, 5});
    EXPECT_EQ(picture.Canvas().GetPixel(32 + 3, 32 + 4), clBlue);
    EXPECT_EQ(picture.Canvas().GetPixel(32 + 4, 32 + 4), sheet.Canvas().GetPixel(16 + 4, 16 + 4));
    painter.Paint(picture.Canvas(), {What::Tile, 3, 2, 5});
    EXPECT_EQ(picture.Canvas().GetPixel(48 + 3, 32 + 4), 0xFF00FFu);
}

// Cell (4, 19) covers pixels 64 to 79 across and 304 to 319 down, so the two red checks are its
// opposite corners. The neighbouring solid cell must survive.
TEST(Painter, ErasesAndClearsWithTheBrushColour) {
    Scene well;
    well.fill({"##############"});
    well.redraw();
    well.canvas().Brush.Color = clRed;
    well.paint({What::EraseCell, 4, 19});
    EXPECT_EQ(well.canvas().GetPixel(64, 304), clRed);
    EXPECT_EQ(well.canvas().GetPixel(79, 319), clRed);
    EXPECT_EQ(well.tileAt(5, 19), kSolidTile);
    // Clearing uses the brush as well, so it is set back to white before the interior is counted
    // as blank.
    well.canvas().Brush.Color = clWhite;
    well.paint({What::ClearInterior});
    EXPECT_EQ(CountInterior(well, -1), 252);
    EXPECT_EQ(CountTiles(well, kWallTile), 68);
}

// The scene is painted blue first, so any spot the redraw leaves out would show.
TEST(Drawing, StartShowsTheWallsTheScoreAndThePieceOnABlankScene) {
    Scene well;
    well.place(1, 7, 2, 6);
    well.canvas().Brush.Color = clBlue;
    well.canvas().FillRect(Rect(0, 0, 256, 336));
    well.canvas().Brush.Color = clWhite;
    well.redraw();
    // Rows 1 and 20 are wall across all 16 columns, and the 18 rows between have one wall cell at
    // each side: 32 + 36 = 68.
    EXPECT_EQ(CountTiles(well, kWallTile), 68);
    EXPECT_EQ(well.tileAt(0, 0), -2) << "row 0 holds only the score";
    EXPECT_EQ(well.tileAt(15, 0), -1);
    // The upright bar placed at column 7 fills the middle column of its box, so it shows in column
    // 8, rows 2 to 4.
    for (int row = 2; row <= 4; ++row)
        EXPECT_EQ(well.tileAt(8, row), 6);
    EXPECT_EQ(CountInterior(well, -1), 252 - 3);
}

TEST(Drawing, TheScoreIsWrittenAtPixelOneOfTheTopRow) {
    Scene well;
    Blank(well);
    well.paint({What::Score, 0, 0, 0});
    // The starting values lie outside the scene, so if no ink is found the upper limits below
    // fail.
    int left = 999, top = 999;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 256; ++x)
            if (well.canvas().GetPixel(x, y) != clWhite) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    // The glyph may begin a little inside its origin, hence a range of pixels and not exactly
    // pixel 1.
    EXPECT_GE(left, 1);
    EXPECT_LE(left, 3);
    EXPECT_LE(top, 4);
}

// The two strings become rows 18 and 19. Only '#' is solid, 1 + 10 = 11 cells; an 'x' is a removed
// cell and shows as blank, just like an empty one.
TEST(Drawing, TheWellReportPaintsSolidCellsOnlyAndTheScoreOnlyWhenItChanged) {
    Scene well;
    well.place(1, 7, 2);
    well.fill({"#.x.##########", "xxxxxxxxxxxxxx"});
    well.redraw();
    EXPECT_EQ(well.tileAt(1, 18), kSolidTile);
    EXPECT_EQ(well.tileAt(2, 18), -1);
    EXPECT_EQ(well.tileAt(3, 18), -1) << "a removed cell is not painted";
    EXPECT_EQ(well.tileAt(5, 19), -1);
    EXPECT_EQ(CountTiles(well, kSolidTile), 11);
    EXPECT_EQ(Count(well.game().Changes(), What::Score), 1);

    // Changes holds what the latest step painted, not a running list, so the score counted a
    // moment ago is no longer in it.
    well.showGrid(false);
    EXPECT_EQ(Count(well.game().Changes(), What::Tile), 11) << "the well shown again";
    EXPECT_EQ(Count(well.game().Changes(), What::Score), 0) << "over a score that stays";
}

// Whatever the game painted over a solid cell, the next well report shows it whole
// again; a step that touches no solid cell repaints none.
struct RepaintCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work only
    // on the scene they are given.
    void (*step)(Scene&);
    int solidTiles; // how many solid cells the step paints again
};
// Lets GoogleTest print a failing case by its name instead of its raw bytes.
void PrintTo(const RepaintCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}
class RepaintTest : public ::testing::TestWithParam<RepaintCase> {};

// The two rows have 13 solid cells each, 26 together, with the holes in columns 2 and 3. The piece
// starts at row 10, well clear of them, unless the step places it elsewhere.
TEST_P(RepaintTest, ShowsEverySolidCellAfter) {
    Scene well;
    well.fill({"#.############", "##.###########"});
    well.place(4, 5, 10, 9);
    well.redraw();
    GetParam().step(well);
    int repainted = 0;
    // Only tiles with the solid value count; pieces and blanked cells are other changes. A cell
    // painted twice in one step counts twice.
    for (const SceneChange& change : well.game().Changes())
        repainted += change.Kind == What::Tile && change.Value == kSolidTile;
    EXPECT_EQ(repainted, GetParam().solidTiles);
    // The well is read after the step, so cells that have just landed or moved down are checked as
    // well.
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            if (well.game().Cell(col, row) == kSolid) {
                ASSERT_EQ(well.tileAt(col, row), kSolidTile) << col << "," << row;
            }
}

// Without grid lines a falling tick leaves the solid cells alone. Switching the lines on or off,
// or a tick while they are on, paints all 26 again. In tick_with_grid only the tick's own 26 are
// counted, as it is the later of the two steps.
INSTANTIATE_TEST_SUITE_P(
    Drawing, RepaintTest,
    ::testing::Values(RepaintCase{"falling_tick", [](Scene& w) { w.tick(); }, 0},
                      RepaintCase{"grid_lines_on", [](Scene& w) { w.showGrid(true); }, 26},
                      RepaintCase{"tick_with_grid",
                                  [](Scene& w) {
                                      w.showGrid(true);
                                      w.tick();
                                  },
                                  26},
                      RepaintCase{"grid_lines_off", [](Scene& w) { w.showGrid(false); }, 26},
                      // Each cell as it is written, and again once the landed
                      // piece was drawn over it.
                      RepaintCase{"landing",
                                  [](Scene& w) {
                                      w.place(4, 5, 16, 9); // 010/111 lands on row 18
                                      w.tick();
                                  },
                                  4 + 4},
                      // The bar's three cells as they are written, then the two
                      // left of it once row 18 is gone and they moved down.
                      RepaintCase{"row_removed",
                                  [](Scene& w) {
                                      w.place(1, 1, 16); // the bar fills (2, 16..18)
                                      w.tick();
                                  },
                                  3 + 2}),
    [](const auto& info) { return info.param.name; });

// Column 2 stays open in rows 5 to 19, so none of them is complete and the tall well is still
// there when the game ends.
TEST(Drawing, TheGameOverTextMayCoverAnySolidCellSoTheNextWellReportShowsThemAll) {
    Scene well;
    for (int row = 5; row < kWellBottom; ++row)
        well.fill({"#.############"}, row);
    GameAccess::SetCell(well.game(), 8, 3, kSolid);
    well.redraw();
    well.place(1, 0, 2); // the bar lands at once on (1, 5); (8, 3) blocks the next spawn
    well.game().SetRunning(true);
    well.tick();
    ASSERT_TRUE(well.game().Over());
    EXPECT_EQ(Count(well.game().Changes(), What::GameOver), 1);
    // Cell (7, 10) starts at pixel (112, 160), the point the text is centred on and the height
    // where its box begins.
    EXPECT_NE(well.tileAt(7, 10), kSolidTile) << "the text lies over the well";

    // The game over stopped the clock, so it has to be started again for the next tick to do
    // anything.
    well.game().TogglePause();
    well.tick();
    // A set, because the question is whether each solid cell was painted at all, not how often.
    std::set<std::pair<int, int>> shown;
    for (const SceneChange& change : well.game().Changes())
        if (change.Kind == What::Tile && change.Value == kSolidTile)
            shown.insert({change.Col, change.Row});
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            if (well.game().Cell(col, row) == kSolid) {
                EXPECT_TRUE(shown.count({col, row})) << col << "," << row;
            }
}

// The bar fills column 1, rows 6 to 8, and moves to rows 7 to 9. Its box also spans columns 0 and
// 2, so erasing or drawing the whole box would damage the wall. The counts of three show that just
// the bar's own cells are touched.
TEST(Drawing, APieceIsErasedAndDrawnOnItsFilledCellsOnly) {
    Scene well;
    well.place(1, 0, 6, 9); // the box's empty first column lies on the left wall
    well.redraw();
    well.move(Move::Down);
    EXPECT_EQ(well.tileAt(1, 6), -1);
    EXPECT_EQ(well.tileAt(1, 9), 9);
    EXPECT_EQ(well.tileAt(0, 9), kWallTile);
    EXPECT_EQ(well.tileAt(2, 9), -1);
    EXPECT_EQ(Count(well.game().Changes(), What::EraseCell), 3);
    EXPECT_EQ(Count(well.game().Changes(), What::PieceTile), 3);
}

// Lines run along the left and top pixels of cells: x = 48 is the left edge of column 3, and y =
// 48 the top of row 3. The closing lines therefore fall on the first pixels of the right wall, x =
// 240, and of the floor, y = 320.
TEST(Drawing, GridLinesShowOnEmptyCellsAndOnTheRightWallAndFloorEdges) {
    Scene well;
    well.fill({"#............."});
    well.place(1, 7, 2, 6);
    well.redraw();
    well.showGrid(true);
    TCanvas& c = well.canvas();
    EXPECT_EQ(c.GetPixel(48, 100), kLine) << "vertical line through an empty cell";
    EXPECT_EQ(c.GetPixel(100, 48), kLine) << "horizontal line through an empty cell";
    EXPECT_EQ(c.GetPixel(240, 32), kLine);
    EXPECT_EQ(c.GetPixel(240, 319), kLine);
    EXPECT_EQ(c.GetPixel(240, 320), Sheet().GetPixel(0, 0)) << "the line ends before the floor";
    EXPECT_EQ(c.GetPixel(16, 320), kLine);
    EXPECT_EQ(c.GetPixel(239, 320), kLine);
    EXPECT_EQ(well.tileAt(8, 3), 6) << "the piece covers the lines in its cells";
    EXPECT_EQ(well.tileAt(1, 19), kSolidTile) << "so does a solid cell";
    // Drawing the lines must leave the canvas's pen as it was.
    EXPECT_EQ(c.Pen.Color, clBlack);

    // Switching off clears the interior, which removes the lines there. The two closing lines lie
    // on wall and floor cells, outside the cleared area, so they stay.
    well.showGrid(false);
    EXPECT_EQ(c.GetPixel(48, 100), clWhite);
    EXPECT_EQ(c.GetPixel(100, 48), clWhite);
    EXPECT_EQ(c.GetPixel(240, 100), kLine) << "the wall is not redrawn";
    EXPECT_EQ(c.GetPixel(100, 320), kLine);
    EXPECT_EQ(well.tileAt(8, 3), 6);
    EXPECT_EQ(well.tileAt(1, 19), kSolidTile);
}

TEST(Drawing, GridLinesOnTwiceChangeNothingAndOffTwiceRedrawsTheWell) {
    Scene well;
    well.place(2, 7, 5, 4);
    well.showGrid(true);
    // Empties the canvas's record of the first switch, so that HasChanges below speaks for the
    // second one alone.
    well.canvas().TakeChanges();
    well.showGrid(true);
    EXPECT_TRUE(well.game().Changes().empty());
    EXPECT_FALSE(well.canvas().HasChanges());

    well.showGrid(false);
    // A blue cell is planted in the interior as a marker; it disappears only if the second
    // switch-off really clears again. The brush then goes back to white, because clearing takes
    // its colour.
    well.canvas().Brush.Color = clBlue;
    well.canvas().FillRect(Rect(16 * 3, 16 * 12, 16 * 4, 16 * 13));
    well.canvas().Brush.Color = clWhite;
    well.showGrid(false);
    EXPECT_EQ(well.tileAt(3, 12), -1) << "the interior is cleared again";
    EXPECT_EQ(well.tileAt(7, 5), 4) << "and the piece drawn again";
}

TEST(Drawing, TheGameOverTextSitsInTheMiddleOfTheWellAndTheFontComesBack) {
    Scene well;
    // The interior is covered with tiles first, so that the white box of the text stands out at
    // its edges.
    for (int row = kWellTop; row < kWellBottom; ++row)
        for (int col = kWellLeft; col < kWellRight; ++col)
            well.paint({What::Tile, col, row, kFlashTile});
    TCanvas& c = well.canvas();
    // The text is measured at size 20, then the font is set to 8, a different size, to show that
    // the painter puts back what it found.
    c.Font.Size = 20;
    const int w = c.TextWidth("失败") / 2;
    c.Font.Size = 8;
    well.paint({What::GameOver});
    EXPECT_EQ(c.Font.Size, 8);
    // The text is centred on x = 112, the left edge of column 7, and starts at y = 160, the top of
    // row 10. The pixels just left of and above that corner must still belong to the tiles.
    EXPECT_EQ(c.GetPixel(112 - w, 160), clWhite) << "the text box starts at its origin";
    EXPECT_NE(c.GetPixel(112 - w - 1, 160), clWhite);
    EXPECT_NE(c.GetPixel(112 - w, 159), clWhite);
    // Looks for one pixel that is not white inside the box, since an empty white box would pass
    // the checks above.
    bool ink = false;
    for (int y = 162; y < 180 && !ink; ++y)
        for (int x = 112 - w; x < 112 + w && !ink; ++x)
            ink = c.GetPixel(x, y) != clWhite;
    EXPECT_TRUE(ink);
}

} // namespace
