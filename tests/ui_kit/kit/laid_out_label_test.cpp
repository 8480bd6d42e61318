#include "support/text_fit.h"

#include <i18n/text_pick.h>
#include <ui/text/app_fonts.h>
#include <ui_kit/kit/laid_out_label.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

using ivra::kit::LaidOutLabel;

namespace {

// Both labels side by side on one opaque ground, as over the backdrop: text is blended on an
// opaque pixel with a gamma of its own, so only pixels painted that way tell the two apart.
QImage rendered(QLabel &label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(QColor(11, 18, 71));
    label.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

struct Case {
    const char *name;
    QString text;
    QSize size;
    Qt::Alignment alignment;
    bool wrap;
    QString family = {}; // the face's own when empty
};

void setUp(QLabel &label, const Case &c)
{
    QFont font = ivra::i18n::ivraFont(16, 700).font;
    if (!c.family.isEmpty())
        font.setFamily(c.family);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(palette);
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(c.wrap);
    label.setAlignment(c.alignment);
    label.setText(c.text);
    label.resize(c.size);
}

class LaidOutLabelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ivra::ui::registerAppFonts(); }
};

// The same pixels as QLabel's own paint, lines, alignment, direction and clipping alike.
TEST_F(LaidOutLabelTest, PaintsWhatQLabelPaints)
{
    const QString longText = QStringLiteral("Keep going: five more cards and today's goal is done, well before dinner");
    const QString arabic = u"واصل التقدم: خمس بطاقات أخرى ويكتمل هدف اليوم قبل العشاء"_qs;
    const Case cases[] = {
        { "one line", QStringLiteral("Hello, Layla"), { 200, 30 }, Qt::AlignLeft | Qt::AlignVCenter, false },
        { "wrapped", longText, { 150, 140 }, Qt::AlignLeft | Qt::AlignTop, true },
        { "wrapped, centred", longText, { 170, 140 }, Qt::AlignHCenter | Qt::AlignVCenter, true },
        { "wrapped, right", longText, { 160, 140 }, Qt::AlignRight | Qt::AlignBottom, true },
        { "Arabic, wrapped", arabic, { 160, 140 }, Qt::AlignLeft | Qt::AlignTop, true },
        { "Arabic in a Latin face", u"صور سؤالك، سجل محاضرتك أو ارفع ملخصاتك — والمساعدة خلال ثوان."_qs, { 222, 75 },
            Qt::AlignLeft | Qt::AlignTop, true, QStringLiteral("Outfit") },
        { "Arabic with a name", u"أحسنت يا \u2068Layla Ann\u2069!"_qs, { 220, 30 }, Qt::AlignLeft | Qt::AlignVCenter,
            true },
        { "cut by a short box", longText, { 150, 30 }, Qt::AlignLeft | Qt::AlignTop, true },
        { "wider than its box", longText, { 120, 30 }, Qt::AlignHCenter | Qt::AlignVCenter, false },
    };
    for (const Case &c : cases) {
        QLabel plain;
        LaidOutLabel laidOut;
        setUp(plain, c);
        setUp(laidOut, c);
        EXPECT_EQ(rendered(laidOut), rendered(plain)) << c.name;
    }
}

// A new text, font or width lays the text out again.
TEST_F(LaidOutLabelTest, LaysOutAgainWhenTextFontOrWidthChange)
{
    const Case first { "first", QStringLiteral("Your study plan is ready to start"), { 150, 90 },
        Qt::AlignLeft | Qt::AlignTop, true };
    QLabel plain;
    LaidOutLabel laidOut;
    setUp(plain, first);
    setUp(laidOut, first);
    ASSERT_EQ(rendered(laidOut), rendered(plain));

    for (QLabel *label : { static_cast<QLabel *>(&plain), static_cast<QLabel *>(&laidOut) })
        label->setText(QStringLiteral("Three lectures wait for their summaries"));
    EXPECT_EQ(rendered(laidOut), rendered(plain)) << "text";
    for (QLabel *label : { static_cast<QLabel *>(&plain), static_cast<QLabel *>(&laidOut) })
        label->setFont(ivra::i18n::ivraFont(13, 500).font);
    EXPECT_EQ(rendered(laidOut), rendered(plain)) << "font";
    for (QLabel *label : { static_cast<QLabel *>(&plain), static_cast<QLabel *>(&laidOut) })
        label->resize(110, 90);
    EXPECT_EQ(rendered(laidOut), rendered(plain)) << "width";
}

// A line that mixes scripts reads in the interface's direction when it holds Arabic, whatever
// its first letter: the first word at the start edge, the line flush with it.
TEST_F(LaidOutLabelTest, MixedLinesReadInTheInterfacesDirection)
{
    const QString formats = u"PDF وWord وPowerPoint والصور وغيرها"_qs;
    struct Mixed {
        const char *name;
        Qt::LayoutDirection interfaceDirection;
        QString text;
        QString first; // the first word and the last, as written
        QString last;
        bool rightToLeft;
    };
    const Mixed cases[] = {
        { "Arabic opening with a name, Arabic interface", Qt::RightToLeft, formats, u"PDF"_qs, u"وغيرها"_qs, true },
        { "the same line, English interface", Qt::LeftToRight, formats, u"PDF"_qs, u"وغيرها"_qs, false },
        { "an Arabic title, English interface", Qt::LeftToRight, u"ملخص المحاضرة PDF"_qs, u"ملخص"_qs, u"PDF"_qs, true },
        { "Latin alone, Arabic interface", Qt::RightToLeft, u"Chapter 3 (draft)"_qs, u"Chapter"_qs, u"draft"_qs,
            false },
    };
    for (const Mixed &c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutLabel label;
        label.setLayoutDirection(c.interfaceDirection);
        setUp(label, { c.name, c.text, { 400, 30 }, Qt::AlignLeft | Qt::AlignVCenter, true });
        const QList<ivra::test::TextRun> runs = ivra::test::textRuns(&label);
        const auto runOf = [&](const QString &word) {
            const auto run = std::find_if(
                runs.begin(), runs.end(), [&](const ivra::test::TextRun &r) { return r.text.contains(word); });
            return run == runs.end() ? QRectF() : run->box;
        };
        const QRectF first = runOf(c.first);
        const QRectF last = runOf(c.last);
        ASSERT_FALSE(first.isNull() || last.isNull());
        QRectF line;
        for (const ivra::test::TextRun &run : runs)
            line |= run.box;
        if (c.rightToLeft) {
            EXPECT_GT(first.left(), last.left());
            EXPECT_NEAR(line.right(), label.width(), 2);
        } else {
            EXPECT_LE(first.left(), last.left());
            EXPECT_NEAR(line.left(), 0, 2);
        }
    }
}

} // namespace
