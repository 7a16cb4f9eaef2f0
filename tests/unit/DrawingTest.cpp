// The board drawing, pixel by pixel on an in-memory canvas.

#include "tests/support/Well.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor kLine = 0xFFF0F0;

const TCanvas& Sheet() {
    return TileSheet().Canvas();
}

void Blank(Well& AWell) {
    AWell.canvas().FillRect(Rect(0, 0, 256, 336));
}

TEST(Drawing, AnOpaqueTileCopiesItsSheetSquareOntoTheCell) {
    Well well;
    Blank(well);
    well.game().DrawTile(5, 3, 4, false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(well.canvas().GetPixel(48 + x, 64 + y), Sheet().GetPixel(16 + x, 16 + y))
                << x << "," << y;
    EXPECT_EQ(well.canvas().GetPixel(47, 64), clWhite);
    EXPECT_EQ(well.canvas().GetPixel(64, 79), clWhite);
    EXPECT_EQ(well.canvas().GetPixel(48, 80), clWhite);
}

TEST(Drawing, TheTransparentPathLooksLikeTheOpaqueOneForEveryTile) {
    Well opaque, transparent;
    for (int tile = 0; tile < 16; ++tile) {
        opaque.game().DrawTile(tile, 1 + tile % 14, 5 + tile / 14, false);
        transparent.game().DrawTile(tile, 1 + tile % 14, 5 + tile / 14, true);
    }
    for (int y = 80; y < 112; ++y)
        for (int x = 16; x < 240; ++x)
            ASSERT_EQ(opaque.canvas().GetPixel(x, y), transparent.canvas().GetPixel(x, y))
                << x << "," << y;
}

TEST(Drawing, TheTransparentPathSkipsTheKeyColour) {
    TBitmap sheet;
    sheet.Assign(TileSheet());
    sheet.Canvas().SetPixel(16 + 3, 16 + 4, 0xFF00FF); // inside tile 5
    TBitmap picture;
    picture.SetSize(256, 336);
    TDispGroup game(sheet, kWellLeft, kWellTop, kWellRight, kWellBottom);
    game.Canvas = &picture.Canvas();
    picture.Canvas().Brush.Color = clBlue;
    picture.Canvas().FillRect(Rect(0, 0, 256, 336));

    game.DrawTile(5, 2, 2, true);
    EXPECT_EQ(picture.Canvas().GetPixel(32 + 3, 32 + 4), clBlue);
    EXPECT_EQ(picture.Canvas().GetPixel(32 + 4, 32 + 4), sheet.Canvas().GetPixel(16 + 4, 16 + 4));
    game.DrawTile(5, 3, 2, false);
    EXPECT_EQ(picture.Canvas().GetPixel(48 + 3, 32 + 4), 0xFF00FFu);
}

int CountTiles(Well& AWell, int ATile) {
    int count = 0;
    for (int row = 0; row <= kWellBottom; ++row)
        for (int col = 0; col <= kWellRight; ++col)
            count += AWell.tileAt(col, row) == ATile;
    return count;
}

TEST(Drawing, WallsArePaintedOnSixtyEightCellsAndNowhereElse) {
    Well well;
    Blank(well);
    well.game().DrawWalls();
    EXPECT_EQ(CountTiles(well, kWallTile), 68);
    EXPECT_EQ(CountTiles(well, -1), 21 * 16 - 68);
    EXPECT_EQ(well.tileAt(0, 0), -1) << "row 0 holds only the score";
}

TEST(Drawing, EraseRowAndFillRowTouchTheFourteenInteriorCells) {
    Well well;
    well.game().FillRow(kFlashTile, 10);
    EXPECT_EQ(CountTiles(well, kFlashTile), 14);
    EXPECT_EQ(well.tileAt(0, 10), kWallTile);
    EXPECT_EQ(well.tileAt(15, 10), kWallTile);
    well.game().EraseRow(10);
    EXPECT_EQ(CountTiles(well, kFlashTile), 0);
    EXPECT_EQ(well.tileAt(0, 10), kWallTile);
    EXPECT_EQ(well.tileAt(15, 10), kWallTile);
}

TEST(Drawing, TheBoardPaintsSolidCellsOnlyThenTheScore) {
    Well well;
    well.place(1, 7, 2);
    well.fill({"#.x.##########", "xxxxxxxxxxxxxx"});
    Blank(well);
    well.game().FillRow(kFlashTile, 19);
    well.game().DrawBoard(kSolidTile);
    EXPECT_EQ(well.tileAt(1, 18), kSolidTile);
    EXPECT_EQ(well.tileAt(2, 18), -1);
    EXPECT_EQ(well.tileAt(3, 18), -1) << "a removed cell is not painted";
    EXPECT_EQ(well.tileAt(5, 19), kFlashTile) << "nor erased";
    EXPECT_EQ(well.tileAt(0, 18), -1) << "walls are not the board's";
    EXPECT_EQ(well.tileAt(5, 20), -1);
    EXPECT_EQ(CountTiles(well, kSolidTile), 11);
}

// Drawing the board again leaves alone the cells that still show their tile;
// whatever else touched a solid cell since, it must be painted over again.
struct RepairCase {
    const char* name;
    void (*change)(Well&); // done to the canvas between two drawings
};
void PrintTo(const RepairCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}
class BoardRepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(BoardRepairTest, TheNextBoardShowsEverySolidCellWhole) {
    Well well;
    well.fill({"##.###########", "##############"});
    well.game().DrawBoard(kSolidTile);
    GetParam().change(well);
    well.game().DrawBoard(kSolidTile);
    for (int col = kWellLeft; col < kWellRight; ++col)
        for (int row : {18, 19})
            if (well.game().Cell(col, row) == kSolid) {
                ASSERT_EQ(well.tileAt(col, row), kSolidTile) << col << "," << row;
            }
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, BoardRepairTest,
    ::testing::Values(
        RepairCase{"a_cell_erased_by_another_painter",
                   [](Well& w) { w.canvas().FillRect(Rect(48, 304, 64, 320)); }},
        RepairCase{"one_pixel_of_a_cell", [](Well& w) { w.canvas().SetPixel(100, 290, clRed); }},
        RepairCase{"grid_lines_over_the_cells", [](Well& w) { w.game().DrawGridLines(); }},
        RepairCase{"more_changes_than_the_canvas_keeps",
                   [](Well& w) {
                       w.canvas().SetPixel(40, 300, clRed); // in cell 2,18
                       for (int i = 0; i < 2000; ++i)       // then 2000 far away
                           w.canvas().SetPixel(i % 200, 30 + i / 200, clRed);
                   }},
        RepairCase{"a_cell_becomes_solid",
                   [](Well& w) { TDispGroupAccess::SetCell(w.game(), 3, 18, kSolid); }},
        RepairCase{"another_tile_drawn_on_a_solid_cell",
                   [](Well& w) { w.game().DrawTile(7, 5, 19, false); }},
        RepairCase{"the_whole_picture_cleared", [](Well& w) { Blank(w); }}),
    [](const auto& info) { return info.param.name; });

// Painting a cell with what it already shows is left out; whatever painted
// it before, an erase must leave it white and a tile must show whole.
struct CellPaintCase {
    const char* name;
    void (*before)(Well&); // paints cell 4,10 some way
};
void PrintTo(const CellPaintCase& ACase, std::ostream* AOut) {
    *AOut << ACase.name;
}
class CellPaintTest : public ::testing::TestWithParam<CellPaintCase> {};

TEST_P(CellPaintTest, EraseThenTileThenEraseShowEachWhole) {
    Well well;
    GetParam().before(well);
    well.game().EraseCell(4, 10);
    ASSERT_EQ(well.tileAt(4, 10), -1) << "erased";
    for (int tile : {kSolidTile, 5, kSolidTile}) {
        well.game().DrawTile(tile, 4, 10, false);
        ASSERT_EQ(well.tileAt(4, 10), tile);
    }
    well.game().EraseCell(4, 10);
    well.game().EraseCell(4, 10);
    EXPECT_EQ(well.tileAt(4, 10), -1) << "erased again";
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, CellPaintTest,
    ::testing::Values(
        CellPaintCase{"nothing", [](Well&) {}},
        CellPaintCase{"an_opaque_tile", [](Well& w) { w.game().DrawTile(6, 4, 10, false); }},
        CellPaintCase{"a_transparent_tile", [](Well& w) { w.game().DrawTile(6, 4, 10, true); }},
        CellPaintCase{"an_erase", [](Well& w) { w.game().EraseCell(4, 10); }},
        CellPaintCase{"the_flash_of_its_row", [](Well& w) { w.game().FillRow(kFlashTile, 10); }},
        CellPaintCase{"the_board",
                      [](Well& w) {
                          TDispGroupAccess::SetCell(w.game(), 4, 10, kSolid);
                          w.game().DrawBoard(kSolidTile);
                          TDispGroupAccess::SetCell(w.game(), 4, 10, kEmpty);
                      }},
        CellPaintCase{"another_painter",
                      [](Well& w) {
                          w.game().DrawTile(6, 4, 10, false);
                          w.canvas().Brush.Color = clRed;
                          w.canvas().FillRect(Rect(64, 160, 80, 176));
                          w.canvas().Brush.Color = clWhite;
                      }},
        CellPaintCase{"grid_lines",
                      [](Well& w) {
                          w.game().EraseCell(4, 10);
                          w.game().DrawGridLines();
                      }}),
    [](const auto& info) { return info.param.name; });

TEST(Drawing, AnEraseWithAnotherBrushColourPaintsAgain) {
    Well well;
    well.game().EraseCell(4, 10);
    well.canvas().Brush.Color = clRed;
    well.game().EraseCell(4, 10);
    EXPECT_EQ(well.canvas().GetPixel(64 + 8, 160 + 8), clRed);
}

TEST(Drawing, ADifferentTileOrSheetDrawsTheWholeBoardAgain) {
    Well well;
    well.fill({"##############"});
    well.game().DrawBoard(kSolidTile);
    well.game().DrawBoard(kFlashTile);
    EXPECT_EQ(well.tileAt(4, 19), kFlashTile);
    well.game().DrawBoard(kSolidTile);
    well.game().FTiles->Bitmap().Canvas().Brush.Color = clRed;
    well.game().FTiles->Bitmap().Canvas().FillRect(Rect(16, 0, 32, 16)); // tile 1, in place
    well.game().FTiles->Assign(TileSheet());                             // a reload
    well.game().DrawBoard(kSolidTile);
    EXPECT_EQ(well.tileAt(4, 19), kSolidTile);
}

TEST(Drawing, TheScoreIsWrittenAtPixelOneOfTheTopRow) {
    Well well;
    Blank(well);
    TDispGroupAccess::Score(well.game()) = 0;
    well.game().DrawBoard(kSolidTile);
    int left = 999, top = 999;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 256; ++x)
            if (well.canvas().GetPixel(x, y) != clWhite) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    EXPECT_GE(left, 1);
    EXPECT_LE(left, 3);
    EXPECT_LE(top, 4);
    EXPECT_EQ(CountTiles(well, kSolidTile), 0) << "an empty well paints no tile";
}

TEST(Drawing, APieceIsErasedAndDrawnOnItsFilledCellsOnly) {
    Well well;
    well.place(1, 0, 6, 9); // the box's empty first column lies on the left wall
    well.game().DrawPiece();
    EXPECT_EQ(well.tileAt(1, 7), 9);
    well.game().ErasePiece();
    EXPECT_EQ(well.tileAt(1, 7), -1);
    EXPECT_EQ(well.tileAt(0, 7), kWallTile);
    EXPECT_EQ(well.tileAt(2, 7), -1);
    well.piece().FTile = kSolidTile; // as a landing sets it
    well.game().DrawPiece();
    EXPECT_EQ(well.tileAt(1, 8), kSolidTile);
}

TEST(Drawing, GridLinesShowOnEmptyCellsAndOnTheRightWallAndFloorEdges) {
    Well well;
    well.fill({"#............."});
    well.place(1, 7, 2, 6);
    well.redraw();
    well.game().SetShowGrid(true);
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
    EXPECT_EQ(c.Pen.Color, clBlack);

    well.game().SetShowGrid(false);
    EXPECT_EQ(c.GetPixel(48, 100), clWhite);
    EXPECT_EQ(c.GetPixel(100, 48), clWhite);
    EXPECT_EQ(c.GetPixel(240, 100), kLine) << "the wall is not redrawn";
    EXPECT_EQ(c.GetPixel(100, 320), kLine);
    EXPECT_EQ(well.tileAt(8, 3), 6);
    EXPECT_EQ(well.tileAt(1, 19), kSolidTile);
}

TEST(Drawing, GridLinesOnTwiceChangeNothingAndOffTwiceRedrawsTheWell) {
    Well well;
    well.place(2, 7, 5, 4);
    well.game().SetShowGrid(true);
    well.canvas().TakeChanges();
    well.game().SetShowGrid(true);
    EXPECT_FALSE(well.canvas().HasChanges());

    well.game().SetShowGrid(false);
    well.canvas().Brush.Color = clBlue;
    well.canvas().FillRect(Rect(16 * 3, 16 * 12, 16 * 4, 16 * 13));
    well.canvas().Brush.Color = clWhite;
    well.game().SetShowGrid(false);
    EXPECT_EQ(well.tileAt(3, 12), -1) << "the interior is cleared again";
    EXPECT_EQ(well.tileAt(7, 5), 4) << "and the piece drawn again";
}

TEST(Drawing, TheGameOverTextSitsInTheMiddleOfTheWellAndTheFontComesBack) {
    Well well;
    for (int row = kWellTop; row < kWellBottom; ++row)
        well.game().FillRow(kFlashTile, row);
    TCanvas& c = well.canvas();
    c.Font.Size = 20;
    const int w = c.TextWidth("失败") / 2;
    c.Font.Size = 8;
    well.game().DrawGameOver();
    EXPECT_EQ(c.Font.Size, 8);
    EXPECT_EQ(c.GetPixel(112 - w, 160), clWhite) << "the text box starts at its origin";
    EXPECT_NE(c.GetPixel(112 - w - 1, 160), clWhite);
    EXPECT_NE(c.GetPixel(112 - w, 159), clWhite);
    bool ink = false;
    for (int y = 162; y < 180 && !ink; ++y)
        for (int x = 112 - w; x < 112 + w && !ink; ++x)
            ink = c.GetPixel(x, y) != clWhite;
    EXPECT_TRUE(ink);
}

} // namespace
