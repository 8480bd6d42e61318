#include "board_fixture.h"
#include "test_controller.h"

#include <whiteboard/engine/render/board_painter.h>
#include <whiteboard/engine/render/board_tiles.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace ivra::whiteboard {
namespace {

// Four steps of text, strokes, fills and doodles, long enough for several bands.
const char *const kLesson = R"json({"language": "en", "steps": [
  {"say": "a", "draw": [{"type": "title", "text": "The water cycle"}, {"type": "text", "text": "Water moves between the sea, the air and the land, again and again."}]},
  {"say": "b", "draw": [{"type": "flow", "nodes": ["Sea", "Cloud", "Rain"]}, {"type": "keybox", "text": "Water is never used up"}]},
  {"say": "c", "draw": [{"type": "table", "header": ["Stage", "Where"], "rows": [["Evaporation", "Sea"], ["Rain", "Land"]]}, {"type": "bullets", "items": ["Evaporation", "Condensation"]}]},
  {"say": "d", "draw": [{"type": "icons", "items": ["sun", "cloud", "drop"]}, {"type": "correction", "wrong": "Clouds are smoke", "right": "Clouds are drops"}]}
]})json";

class BoardTilesTest : public BoardFixture {
protected:
    BoardTilesTest()
        : controller(palette)
    {
        controller.relayout(700, false, { Lesson::fromJson(*Value::parseJson(QString::fromUtf8(kLesson))) });
        controller.narration = std::chrono::milliseconds(3000);
        controller.playerStatus = BoardStatus::playing;
    }

    void playAt(int step, double progress)
    {
        controller.step = step;
        controller.progress = progress;
        controller.layout->schedule(step, controller.narration);
    }

    // The view scrolled down by scroll pixels, painted with or without tiles.
    QImage render(BoardTiles *tiles, double scroll = 0, double pixelRatio = 1) const
    {
        const QSize logical(700, 600);
        QImage image(logical * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(palette.paper);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0, -scroll);
        controller.tiles = tiles;
        BoardPainter(controller).paint(painter, logical);
        controller.tiles = nullptr;
        return image;
    }

    // The largest difference of one channel between two images of the same size.
    static int difference(const QImage &a, const QImage &b)
    {
        int worst = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                worst = std::max({ worst, std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                    std::abs(qBlue(pa[x]) - qBlue(pb[x])) });
            }
        }
        return worst;
    }

    // Tiles may differ from direct painting only by rounding where ink is laid over paper.
    void expectSameAsDirect(BoardTiles &tiles, double scroll = 0, double pixelRatio = 1)
    {
        EXPECT_LE(difference(render(&tiles, scroll, pixelRatio), render(nullptr, scroll, pixelRatio)), 2)
            << "step " << controller.step << " at " << controller.progress << ", scrolled " << scroll
            << ", pixel ratio " << pixelRatio;
    }

    mutable TestController controller;
};

TEST_F(BoardTilesTest, ATiledBoardLooksAsOnePaintedDirectly)
{
    BoardTiles tiles;
    // Forward through the lesson (bands take the newly finished steps), scrolled, then back to
    // the start (bands drawn again) and at twice the pixels.
    const std::pair<int, double> moments[] = { { 0, 0.5 }, { 1, 0.4 }, { 2, 0.2 }, { 3, 0.9 }, { 4, 0 }, { 1, 0.6 } };
    for (const auto &[step, progress] : moments) {
        playAt(step, progress);
        expectSameAsDirect(tiles);
        expectSameAsDirect(tiles, 333);
    }
    expectSameAsDirect(tiles, 120, 2);
    EXPECT_GT(tiles.bytes(), 0);
}

TEST_F(BoardTilesTest, ANewLayoutOrWidthDropsTheBands)
{
    BoardTiles tiles;
    playAt(4, 0);
    render(&tiles);
    const std::int64_t before = tiles.bytes();
    // The same lesson laid out again in a narrower view: bands of the old board would be wrong.
    controller.scale = 0.6;
    controller.relayout(420, false, { Lesson::fromJson(*Value::parseJson(QString::fromUtf8(kLesson))) });
    playAt(4, 0);
    expectSameAsDirect(tiles);
    EXPECT_LT(tiles.bytes(), before);
}

TEST_F(BoardTilesTest, BandsPastTheBudgetAreDroppedLeastRecentFirst)
{
    // Room for two bands: each view needs two, so every scroll draws again, and stays right.
    const std::int64_t band = std::int64_t(700) * BoardTiles::kBandHeight * 4;
    BoardTiles tiles(2 * band);
    playAt(4, 0);
    for (const double scroll : { 0.0, 500.0, 0.0, 900.0 }) {
        expectSameAsDirect(tiles, scroll);
        EXPECT_LE(tiles.bytes(), 2 * band);
    }
    // A view needing more bands than fit is painted directly, keeping nothing new.
    BoardTiles small(band);
    expectSameAsDirect(small);
    EXPECT_EQ(small.bytes(), 0);
}

} // namespace
} // namespace ivra::whiteboard
