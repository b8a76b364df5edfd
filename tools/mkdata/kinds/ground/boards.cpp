// The advertising boards around the pitch, which show the sheet's pictures in turn.
#include "tools/mkdata/kinds/ground/ground_art.h"

namespace mkdata {
namespace {

constexpr float kBoardHeight = 0.96f;
constexpr float kBoardWidth = 3.87f;
constexpr int kCellCount = 3;
constexpr IndexRange kSoftwareColours = {0, 31};  // each competes with the kits for the match's palette
constexpr IndexRange kDriverColours = {0, 79};

// Along the side with negative z, a board's left end has the larger x. The board covers the tunnel
// only if kTunnelX lies strictly between its ends; one that merely touches it stays.
bool coversTunnel(const Quad& board) {
    return board[0].z < 0 && board[0].x > kTunnelX && board[1].x < kTunnelX;
}

ModelDescription buildModel(const Pictures& pictures) {
    ModelBuilder builder;
    builder.beginPart("boards", [](const Vec3f& corner) { return shaded(kWhite, corner.y > 0 ? 1 : 0.84); });
    size_t next = 0;
    for (const auto& [left, right] : sidesOf(kBoardsHalfWidth, kBoardsHalfLength)) {
        const int count = piecesBetween(left, right, kBoardWidth);
        for (int place = 0; place < count; ++place) {
            const Quad board = pieceOf(upright(left, right, kBoardHeight), gridCell(place, count, 0, 1));
            // The counter moves on only when a board is added, so the gap at the tunnel skips no
            // picture. It also runs on from side to side: with five pictures, the sixth board
            // shows the first again. There must be at least one picture.
            if (!coversTunnel(board)) builder.addSliced(pictures[next++ % pictures.size()].name, board, 2, 1);
        }
    }
    return builder.withFirstPartTurned();
}

Shapes shapesIn(IndexRange colours, const Pictures& pictures) {
    return inCells(indexedShapes(pictures, sharedPalette(pictures, colours), colours), kBoardCellSide, kCellCount);
}

}  // namespace

Scenery makeBoards(Sources& sources) {
    const Node words = sources.toml(kWordsSource);
    const Pictures pictures = readSheet(sources, "ground/boards.svg", {}, &words["boards"]);
    const ModelDescription model = buildModel(pictures);
    // Both renderers get the same geometry; only the number of colours in the pictures differs, 32
    // for software and 80 for the driver.
    return {model, model, shapesIn(kSoftwareColours, pictures), shapesIn(kDriverColours, pictures)};
}

}  // namespace mkdata
