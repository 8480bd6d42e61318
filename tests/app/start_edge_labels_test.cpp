#include "app_test_env.h"

#include <home/ui/home_recent.h>
#include <onboarding/ui/option_tile.h>
#include <onboarding/ui/pick_tile.h>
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
        { "recent row", [&] { return new home::HomeRecentRow(nullptr, { .title = text }, false, [] {}); } },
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

} // namespace
} // namespace ivra::app::test
