/*
 * Holds LaidOutLabel to QLabel by giving one of each the same setup and comparing what they paint,
 * pixel for pixel, both on a first paint and after a change to a label that has already painted.
 * Where QLabel is not the measure, the checks read text runs or text faults from the widget
 * instead: the order of words in mixed scripts, and Hindi marks at the size a widget asks for. The
 * size hints of Latin and Arabic labels are compared with QLabel's too. The application's fonts
 * are registered once, before the first test sets a font.
 */
#include "support/text_fit.h"

#include <core/clock.h>
#include <i18n/text_pick.h>
#include <ui/text/app_fonts.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/laid_out_label.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

using ivra::kit::LaidOutLabel;

namespace {

// Both labels side by side on one opaque ground, as over the backdrop: text is blended on an
// opaque pixel with a gamma of its own, so only pixels painted that way tell the two apart.
QImage rendered(QLabel &label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(QColor(11, 18, 71));
    // DrawChildren without DrawWindowBackground keeps the label from filling its own background
    // over the ground colour.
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
    // Replaces the family alone; the size and weight from ivraFont stay.
    if (!c.family.isEmpty())
        font.setFamily(c.family);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(palette);
    // QLabel's default, AutoText, may take a text for rich text by its content; this keeps both
    // labels on plain text.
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
    // Each case gets a fresh pair of labels, so no layout carries over from the case before.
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
    // This also makes the label lay out and paint its first text, so the changes below meet an
    // existing layout and not a first paint.
    ASSERT_EQ(rendered(laidOut), rendered(plain));

    // setText, setFont and resize are not virtual, so through a QLabel pointer the base versions
    // run: LaidOutLabel has to notice a change without relying on versions of its own. The casts
    // give the braced list a single element type.
    for (QLabel *label : { static_cast<QLabel *>(&plain), static_cast<QLabel *>(&laidOut) })
        label->setText(QStringLiteral("Three lectures wait for their summaries"));
    EXPECT_EQ(rendered(laidOut), rendered(plain)) << "text";
    for (QLabel *label : { static_cast<QLabel *>(&plain), static_cast<QLabel *>(&laidOut) })
        label->setFont(ivra::i18n::ivraFont(13, 500).font);
    EXPECT_EQ(rendered(laidOut), rendered(plain)) << "font";
    // The changes add up: this narrows the second text in the second font from 150 to 110, with
    // the height left at 90.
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
    // The first two cases share one text that opens in Latin and holds Arabic, so the interface
    // alone decides. The third opens in Arabic and reads right to left even in an English
    // interface; the fourth has no Arabic and reads left to right even in an Arabic one.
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
        // A label without a parent would otherwise take the application's direction.
        label.setLayoutDirection(c.interfaceDirection);
        // The alignment is AlignLeft in every case, so a right-to-left line reaches the right edge
        // only if the label takes left as the leading side.
        setUp(label, { c.name, c.text, { 400, 30 }, Qt::AlignLeft | Qt::AlignVCenter, true });
        const QList<ivra::test::TextRun> runs = ivra::test::textRuns(&label);
        // Gives the box of the first run that contains the word, or a null box when none does.
        const auto runOf = [&](const QString &word) {
            const auto run = std::find_if(
                runs.begin(), runs.end(), [&](const ivra::test::TextRun &r) { return r.text.contains(word); });
            return run == runs.end() ? QRectF() : run->box;
        };
        const QRectF first = runOf(c.first);
        const QRectF last = runOf(c.last);
        // Two null boxes would both have a left of 0 and pass the EXPECT_LE below.
        ASSERT_FALSE(first.isNull() || last.isNull());
        // Uniting with a null rectangle yields the other one, so the origin does not stretch the
        // line.
        QRectF line;
        for (const ivra::test::TextRun &run : runs)
            line |= run.box;
        if (c.rightToLeft) {
            EXPECT_GT(first.left(), last.left());
            EXPECT_NEAR(line.right(), label.width(), 2);
        } else {
            // Equality is allowed because a line in one script can be a single run holding both
            // words, which then share a box.
            EXPECT_LE(first.left(), last.left());
            EXPECT_NEAR(line.left(), 0, 2);
        }
    }
}

// A line set in the system's Devanagari face alone gets that face's ascent from Qt, which the
// marks over the headline pass: a Hindi label or title at the size it asks for still shows them
// whole. Latin and Arabic labels ask for what QLabel asks for.
TEST_F(LaidOutLabelTest, HindiTextsShowWholeAtTheSizeTheyAsk)
{
    ivra::ScopedFakeClock clock;
    // Returns a maker, since the parent window exists only inside the loop. The inner lambda
    // captures by value: the text passed in may be a temporary that is gone when the maker runs.
    const auto label = [](const QString &text, double size, int weight, bool wrap) {
        return [=](QWidget *parent) -> QWidget * {
            auto *made = new LaidOutLabel(text, parent);
            made->setFont(ivra::i18n::ivraFont(size, weight).font);
            made->setTextFormat(Qt::PlainText);
            made->setWordWrap(wrap);
            made->setAlignment(wrap ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
            return made;
        };
    };
    const auto title = [](const QString &text, double size, std::optional<double> height) {
        return [=](QWidget *parent) -> QWidget * {
            return new ivra::kit::IvraKineticText(
                parent, text, ivra::i18n::ivraFont(size, 800, { .height = height }), false);
        };
    };
    const QString sentence = u"इसमें आमतौर पर बस कुछ सेकंड लगते हैं"_qs;
    const struct {
        const char *name;
        std::function<QWidget *(QWidget *)> make;
        int width;
    } cases[] = {
        { "a small line", label(sentence, 12, 400, false), 300 },
        { "a bold line", label(u"ज़रूरी अपडेट"_qs, 12, 700, false), 300 },
        { "wrapped lines", label(u"इसे जारी रखने के लिए कल फिर आएं"_qs, 12, 400, true), 120 },
        { "a title in a tight line", title(u"मेरी लाइब्रेरी"_qs, 28, 1.15), 360 },
        { "a title in its font's line", title(u"सेटिंग्स और क्विज़"_qs, 27, std::nullopt), 360 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QWidget *widget = c.make(&window);
        // The height a layout would ask for: a wrapped label depends on its width, so "wrapped
        // lines" takes heightForWidth(120), while a widget without that dependence takes its size
        // hint.
        const int height = widget->hasHeightForWidth() ? widget->heightForWidth(c.width) : widget->sizeHint().height();
        widget->setGeometry(0, 0, c.width, height);
        window.resize(c.width, height);
        window.show();
        // Comes after show(), so whatever runs on this clock once the widget is visible has moved
        // on by 2000 before the text is examined.
        clock->advance(2000);
        // Compared as strings, so a failure prints the faults themselves.
        EXPECT_EQ(ivra::test::describeTextFaults(&window).toStdString(), "");
    }

    // Two texts, each with wrap off and on, make four pairs.
    for (const QString &text : { u"Keep it going tomorrow"_qs, u"واصل غدًا لتحافظ عليها"_qs }) {
        for (const bool wrap : { false, true }) {
            QLabel plain;
            LaidOutLabel laidOut;
            setUp(plain, { "", text, { 120, 40 }, Qt::AlignLeft | Qt::AlignTop, wrap });
            setUp(laidOut, { "", text, { 120, 40 }, Qt::AlignLeft | Qt::AlignTop, wrap });
            EXPECT_EQ(laidOut.sizeHint(), plain.sizeHint()) << text.toStdString();
            EXPECT_EQ(laidOut.minimumSizeHint(), plain.minimumSizeHint()) << text.toStdString();
            EXPECT_EQ(laidOut.heightForWidth(120), plain.heightForWidth(120)) << text.toStdString();
        }
    }
}

} // namespace
