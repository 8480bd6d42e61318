#include "app_test_env.h"

#include <home/ui/home_recent.h>
#include <onboarding/ui/option_tile.h>
#include <onboarding/ui/pick_tile.h>
#include <study_sets/library/library_parts.h>
#include <study_sets/lists/study_row.h>
#include <ui_kit/kit/field.h>

#include <i18n/localizations.h>
#include <ui/layout/app_direction.h>

#include <QImage>
#include <QPalette>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace ivra::app::test {
namespace {

void useLanguage(const QString &code)
{
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(code));
    ui::setAppDirection(code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
}

// The horizontal span of what is drawn bright on a widget painted over black.
std::pair<int, int> brightSpan(QWidget *widget)
{
    QPalette black = widget->palette();
    black.setColor(QPalette::Window, Qt::black);
    widget->setPalette(black);
    const QImage image = widget->grab().toImage();
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 200) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return { first, last };
}

// A row's name, an answer's label, a field's hint and a recent item's title stand at the start
// edge, beside their flag or icon, in either direction: a painter that follows the widget's
// direction turns a bare right alignment into a left one.
TEST(StartEdgeLabelsTest, LabelsStandAtTheStartEdgeInBothDirections)
{
    AppTestEnv env;
    const QString text = QStringLiteral("مصر");
    const struct {
        const char *name;
        std::function<QWidget *()> make;
    } widgets[] = {
        { "country row", [&] { return new onboarding::PickTile(nullptr, {}, text, {}, false, false); } },
        { "answer tile",
            [&] { return new onboarding::OptionTile(nullptr, {}, text, false, onboarding::TileKind::Plain); } },
        { "field hint", [&] { return new kit::IvraField(nullptr, { .hint = text }, { .hintAlpha = 1 }); } },
        { "recent row", [&] { return new home::HomeRecentRow(nullptr, { .title = text }, false, nullptr, [] {}); } },
    };
    for (const QString &language : { QStringLiteral("en"), QStringLiteral("ar") }) {
        useLanguage(language);
        for (const auto &kind : widgets) {
            SCOPED_TRACE(language.toStdString() + " " + kind.name);
            const std::unique_ptr<QWidget> widget(kind.make());
            widget->resize(360, 64);
            const auto [first, last] = brightSpan(widget.get());
            ASSERT_LT(first, last);
            if (language == u"ar")
                EXPECT_GT(first, widget->width() / 2) << "drawn at the left, away from its flag or icon";
            else
                EXPECT_LT(last, widget->width() / 2);
        }
    }
    useLanguage(QStringLiteral("en"));
}

// A title from the student or the server reads in its own direction in either interface, just
// as when that direction is written into it: in English an Arabic title keeps its sum after its
// words ("2x + 3 = 11" to their left, not "2" torn from "x + 3 = 11"), and in Arabic an English
// title cut short keeps the ellipsis at its end, on the right.
TEST(StartEdgeLabelsTest, StudentTitlesReadInTheirOwnDirection)
{
    AppTestEnv env;
    using Make = std::function<QWidget *(const QString &)>;
    const struct {
        const char *name;
        Make make;
    } widgets[] = {
        { "recent row", // its subject from the server too, on the line under the title
            [](const QString &title) {
                return new home::HomeRecentRow(nullptr, { .title = title, .sub = title }, false, nullptr, [] {});
            } },
        { "library quiz row",
            [](const QString &title) {
                return new study::QuizRows(nullptr, { { .emoji = QStringLiteral("🚀"), .title = title } });
            } },
        { "set row", // its colour comes from the subject, else from the title
            [](const QString &title) {
                return new study::StudyRow(nullptr, { .title = title, .subject = QStringLiteral("Math") }, true);
            } },
    };
    const struct {
        const char *language;
        QString title;
        QChar isolate; // of the title's own direction
        int width;
    } titles[] = {
        { "en", u"اشرح حل المعادلة 2x + 3 = 11"_qs, QChar(0x2067), 520 },
        { "ar", u"Why does the quadratic formula work for every equation we meet in class today"_qs, QChar(0x2066),
            300 },
    };
    for (const auto &title : titles) {
        useLanguage(QString::fromLatin1(title.language));
        for (const auto &kind : widgets) {
            SCOPED_TRACE(std::string(title.language) + " " + kind.name);
            const std::unique_ptr<QWidget> shown(kind.make(title.title));
            const std::unique_ptr<QWidget> directed(kind.make(title.isolate + title.title + QChar(0x2069)));
            for (QWidget *widget : { shown.get(), directed.get() })
                widget->resize(title.width, widget->sizeHint().height());
            EXPECT_EQ(shown->grab().toImage(), directed->grab().toImage());
        }
    }
    useLanguage(QStringLiteral("en"));
}

} // namespace
} // namespace ivra::app::test
