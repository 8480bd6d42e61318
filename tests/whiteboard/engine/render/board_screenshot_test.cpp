/*
 * Renders one lesson in English and its counterpart in Arabic at several view widths and checks
 * that the title sits on the side where its writing starts. The JSON is parsed and laid out
 * through TestController, then painted through BoardTiles into an image as high as the finished
 * board. The checks count pixels that differ from the paper in vertical bands, so they do not
 * depend on exact glyph shapes. The images can also be written to a directory for looking at.
 */
#include "board_fixture.h"
#include "test_controller.h"

#include <whiteboard/engine/render/board_painter.h>
#include <whiteboard/engine/render/board_tiles.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ivra::whiteboard {
namespace {

// A short lesson with one block of every kind the board draws by itself.
const char *const kEnglish = R"json({"title": "Water", "language": "en", "steps": [
  {"say": "Water", "draw": [{"type": "title", "text": "The water cycle"},
    {"type": "text", "text": "Water moves between the sea, the air and the land."}]},
  {"say": "Stages", "draw": [{"type": "flow", "direction": "horizontal", "nodes": ["Evaporation", "Condensation", "Rain"]},
    {"type": "bullets", "items": ["The sun warms the sea", "Clouds form"], "color": "blue"}]},
  {"say": "Key", "draw": [{"type": "keybox", "text": "Water is never used up"},
    {"type": "icons", "items": [{"icon": "sun", "label": "Sun"}, {"icon": "cloud", "label": "Cloud"}, {"icon": "drop", "label": "Rain", "color": "blue"}]},
    {"type": "correction", "wrong": "Clouds are smoke", "right": "Clouds are tiny drops"},
    {"type": "table", "header": ["Stage", "Where"], "rows": [["Evaporation", "Sea"], ["Condensation", "Sky"]]},
    {"type": "note", "icon": "idea", "text": "Heat drives it", "sub": "from the sun"},
    {"type": "equation", "text": "H2O (liquid) -> H2O (gas)"}, {"type": "divider"}]}
]})json";

// Has the same blocks in the same order as the English lesson, so the two images can be compared
// by direction. The language alone turns the board right to left, since shoot passes false for the
// direction.
const char *const kArabicLesson = R"json({"title": "الماء", "language": "ar", "steps": [
  {"say": "الماء", "draw": [{"type": "title", "text": "دورة الماء"},
    {"type": "text", "text": "ينتقل الماء بين البحر والهواء واليابسة."}]},
  {"say": "المراحل", "draw": [{"type": "flow", "direction": "horizontal", "nodes": ["التبخر", "التكاثف", "المطر"]},
    {"type": "bullets", "items": ["الشمس تسخن البحر", "تتكون الغيوم"], "color": "blue"}]},
  {"say": "الخلاصة", "draw": [{"type": "keybox", "text": "الماء لا ينفد أبدا"},
    {"type": "icons", "items": [{"icon": "sun", "label": "الشمس"}, {"icon": "cloud", "label": "الغيمة"}, {"icon": "drop", "label": "المطر", "color": "blue"}]},
    {"type": "correction", "wrong": "الغيوم دخان", "right": "الغيوم قطرات صغيرة"},
    {"type": "table", "header": ["المرحلة", "المكان"], "rows": [["التبخر", "البحر"], ["التكاثف", "السماء"]]},
    {"type": "note", "icon": "idea", "text": "الحرارة تحركها", "sub": "من الشمس"},
    {"type": "equation", "text": "ماء سائل ← بخار"}, {"type": "divider"}]}
]})json";

class BoardScreenshotTest : public BoardFixture {
protected:
    // The whole lesson finished, as the player shows it in a view of that width.
    QImage shoot(const char *json, double viewWidth, const char *name) const
    {
        // Painted through the tiles, as the player paints a finished board.
        BoardTiles tiles;
        // Declared after the tiles, so the controller that points to them is destroyed first.
        TestController controller(palette);
        controller.tiles = &tiles;
        // Narrow views show a board 640 units wide, others one of 1000: a view of 400 gets 0.625,
        // one of 800 gets 0.8 and one of 1400 gets 1.4.
        controller.scale = viewWidth < 600 ? viewWidth / 640 : viewWidth / 1000;
        const Lesson lesson = Lesson::fromJson(*Value::parseJson(QString::fromUtf8(json)));
        controller.relayout(viewWidth, false, { lesson });
        // One past the last step, so all steps count as finished and no item is caught half drawn.
        controller.step = int(lesson.steps.size());
        // Rounded up, so that a fraction of a pixel at the bottom does not cut off the last row.
        const int height = qCeil(controller.layout->heightUpTo(controller.step) * controller.scale);
        QImage image(int(viewWidth), height, QImage::Format_ARGB32_Premultiplied);
        image.fill(palette.paper);
        {
            // The inner scope ends the painter before the image is saved and returned.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            BoardPainter(controller).paint(painter, image.size());
        }
        // Without the variable nothing is written. The checks work on the returned image, so they
        // do not depend on the file.
        if (const QString dir = qEnvironmentVariable("IVRA_SCREENSHOT_DIR"); !dir.isEmpty())
            image.save(
                QDir(dir).filePath(QStringLiteral("whiteboard-%1-%2.png").arg(QLatin1String(name)).arg(viewWidth)));
        return image;
    }

    // How many pixels of a column band differ from the paper, over the title's rows.
    int inkIn(const QImage &image, double from, double to, int rows) const
    {
        // from and to are shares of the width: 0.85 to 1 of a 400 wide image covers columns 340 to
        // 399. The comparison is exact, so faint antialiased edges count as ink too.
        int n = 0;
        for (int y = 0; y < rows; ++y) {
            for (int x = int(from * image.width()); x < int(to * image.width()); ++x)
                n += image.pixelColor(x, y) != palette.paper;
        }
        return n;
    }
};

TEST_F(BoardScreenshotTest, ASmallLessonInBothDirections)
{
    for (const double width : { 400.0, 800.0, 1400.0 }) {
        const QImage english = shoot(kEnglish, width, "en");
        const QImage arabic = shoot(kArabicLesson, width, "ar");
        // The top 120 board units in pixels, with the same scale as in shoot: 75, 96 and 168 rows
        // for the three widths.
        const int titleRows = int(120 * width / (width < 600 ? 640 : 1000));
        // The title stands against the writing side's margin.
        EXPECT_GT(inkIn(english, 0, 0.3, titleRows), 200) << width;
        EXPECT_EQ(inkIn(english, 0.85, 1, titleRows), 0) << width;
        EXPECT_GT(inkIn(arabic, 0.7, 1, titleRows), 200) << width;
        EXPECT_EQ(inkIn(arabic, 0, 0.15, titleRows), 0) << width;
        // The board must be higher than three quarters of its width, which fails if most blocks
        // went missing.
        EXPECT_GT(english.height(), 1.5 * english.width() * 0.5) << width;
    }
}

} // namespace
} // namespace ivra::whiteboard
