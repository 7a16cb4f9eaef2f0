// Everything the game shows, painted over the retained scene.

#include "engine/ScenePainter.h"

#include "engine/Rules.h"

#include <cstdio>

namespace {
// The transparent path skips sheet pixels of this colour.
constexpr TColor kKeyColour = 0xFF00FF;
constexpr int kGameOverFontSize = 20;
const char* const kScoreFormat = "得分:%d";
// Used only to measure the width for centring; kGameOverText is what gets drawn.
const char* const kGameOverWord = "失败";
const char* const kGameOverText = "失败!";
} // namespace

ScenePainter::ScenePainter(const TBitmap& ATiles) {
    FTiles.Assign(ATiles);
    FTileSize = FTiles.Width() / 4;
    // A sheet under four pixels wide gives tile size 0; the test avoids dividing by it and leaves
    // no tiles.
    FTileCount = FTileSize > 0 ? (FTiles.Height() / FTileSize) * 4 : 0;
    FTileHasKey.assign(std::size_t(FTileCount), false);
    // One key pixel settles a tile. The break leaves only the x loop; the y loop then ends because
    // its condition sees the flag set.
    for (std::int32_t tile = 0; tile < FTileCount; ++tile)
        for (int y = 0; y < FTileSize && !FTileHasKey[std::size_t(tile)]; ++y)
            for (int x = 0; x < FTileSize; ++x)
                if (FTiles.Canvas().GetPixel((tile % 4) * FTileSize + x,
                                             (tile / 4) * FTileSize + y) == kKeyColour) {
                    FTileHasKey[std::size_t(tile)] = true;
                    break;
                }
}

int ScenePainter::SceneWidth() const {
    return kWellColumns * FTileSize;
}

int ScenePainter::SceneHeight() const {
    return kWellRows * FTileSize;
}

TRect ScenePainter::CellRect(std::int32_t ACol, std::int32_t ARow) const {
    const int left = ACol * FTileSize, top = ARow * FTileSize;
    // Right and bottom are the next cell's left and top, so neighbouring cells share no pixels.
    return Rect(left, top, left + FTileSize, top + FTileSize);
}

TRect ScenePainter::InteriorRect() const {
    // With 20-pixel tiles this spans x 20 to 300 and y 40 to 400, leaving out the walls and the
    // score row.
    return Rect(kWellLeft * FTileSize, kWellTop * FTileSize, kWellRight * FTileSize,
                kWellBottom * FTileSize);
}

void ScenePainter::Paint(TCanvas& ACanvas, std::span<const SceneChange> AChanges) const {
    // Changes must be applied in the order given, since each one paints over the result of those
    // before it.
    for (const SceneChange& change : AChanges)
        Paint(ACanvas, change);
}

void ScenePainter::Paint(TCanvas& ACanvas, const SceneChange& AChange) const {
    using What = SceneChange::What;
    switch (AChange.Kind) {
    case What::ClearScene:
        // Blanks the canvas's own size rather than SceneWidth by SceneHeight, so a larger canvas
        // is cleared to its edges.
        ACanvas.FillRect(Rect(0, 0, ACanvas.Width(), ACanvas.Height()));
        break;
    case What::Tile:
        DrawTile(ACanvas, AChange.Value, AChange.Col, AChange.Row, false);
        break;
    case What::PieceTile:
        DrawTile(ACanvas, AChange.Value, AChange.Col, AChange.Row, true);
        break;
    case What::EraseCell:
        ACanvas.FillRect(CellRect(AChange.Col, AChange.Row));
        break;
    case What::ClearInterior:
        ACanvas.FillRect(InteriorRect());
        break;
    case What::GridLines:
        DrawGridLines(ACanvas);
        break;
    case What::Score:
        DrawScore(ACanvas, AChange.Value);
        break;
    case What::GameOver:
        DrawGameOver(ACanvas);
        break;
    }
}

void ScenePainter::DrawTile(TCanvas& ACanvas, std::int32_t ATile, std::int32_t ACol,
                            std::int32_t ARow, bool ATransparent) const {
    // With 20-pixel tiles, tile 6 is in column 2 of sheet row 1, so its corner is at (40, 20).
    const int left = (ATile % 4) * FTileSize, top = (ATile / 4) * FTileSize;
    const TRect source = Rect(left, top, left + FTileSize, top + FTileSize);
    // The range tests come first so that FTileHasKey is indexed only with a valid tile. An index
    // outside the sheet counts as having the key colour.
    const bool hasKey = ATile < 0 || ATile >= FTileCount || FTileHasKey[std::size_t(ATile)];
    if (ATransparent && hasKey)
        ACanvas.CopyRect(CellRect(ACol, ARow), FTiles.Canvas(), source, kKeyColour);
    else
        ACanvas.CopyRect(CellRect(ACol, ARow), FTiles.Canvas(), source);
}

// The lines run along the top and left edges of the interior's cells and
// end on the right wall's and the floor's first pixels.
void ScenePainter::DrawGridLines(TCanvas& ACanvas) const {
    ACanvas.Pen.Color = kGridLineColour;
    // Both loops include their upper bound, which adds the closing line: 15 vertical lines for 14
    // columns, and 19 horizontal ones for 18 rows.
    for (std::int32_t col = kWellLeft; col <= kWellRight; ++col) {
        ACanvas.MoveTo(col * FTileSize, kWellTop * FTileSize);
        ACanvas.LineTo(col * FTileSize, kWellBottom * FTileSize);
    }
    for (std::int32_t row = kWellTop; row <= kWellBottom; ++row) {
        ACanvas.MoveTo(kWellLeft * FTileSize, row * FTileSize);
        ACanvas.LineTo(kWellRight * FTileSize, row * FTileSize);
    }
    // The pen is left black whatever colour it had before the grid was drawn.
    ACanvas.Pen.Color = clBlack;
}

std::string ScenePainter::ScoreText(std::int32_t AScore) {
    char score[32];
    // A 32-bit score takes at most 11 characters with its sign, so the text fits the buffer, and
    // snprintf would cut it short rather than overrun.
    std::snprintf(score, sizeof score, kScoreFormat, AScore);
    return score;
}

std::string ScenePainter::GameOverText() {
    return kGameOverText;
}

void ScenePainter::DrawScore(TCanvas& ACanvas, std::int32_t AScore) const {
    // The score's x is the well's left column taken as pixels, not as a
    // column.
    ACanvas.TextOut(kWellLeft, 0, ScoreText(AScore));
}

// Centred on the word without its exclamation mark.
void ScenePainter::DrawGameOver(TCanvas& ACanvas) const {
    // The canvas's font is shared with the score text, so its size is saved here and put back
    // after drawing.
    const int size = ACanvas.Font.Size;
    ACanvas.Font.Size = kGameOverFontSize;
    // Measured after the size is set, because the width depends on the font in use.
    const int halfWidth = ACanvas.TextWidth(kGameOverWord) / 2;
    // The halves are whole numbers, 15 / 2 = 7 and 20 / 2 = 10. With 20-pixel tiles and a word 60
    // pixels wide, the text starts at x 140 - 30 = 110, y 200.
    ACanvas.TextOut((kWellRight / 2) * FTileSize - halfWidth, (kWellBottom / 2) * FTileSize,
                    kGameOverText);
    ACanvas.Font.Size = size;
}
