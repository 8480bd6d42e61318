#include "support/shadow_fit.h"

#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/scroll_area.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace ivra::kit {
namespace {

// A dark shadow reaching 19 px past its box on every side.
const std::vector<BoxShadow> kDark { { Qt::black, QPointF(), 10, 0 } };

ShadowHolder *namedHolder(QWidget *parent, const QString &name)
{
    auto *holder = new ShadowHolder(parent);
    holder->setObjectName(name);
    return holder;
}

// Three boxes, 100 px tall, in a column with the given margins that holds their shadows, scrolled
// in a 200 × 200 view at (50, 50) of the window: as the scrolled content, or inside it.
IvraScrollArea *scrolledColumn(QWidget *window, int margin, bool isContent = true)
{
    auto *area = new IvraScrollArea(window);
    area->setGeometry(50, 50, 200, 200);
    auto *content = new QWidget;
    ShadowHolder *holder = namedHolder(isContent ? nullptr : content, QStringLiteral("list"));
    if (isContent)
        content = holder;
    else
        (new QVBoxLayout(content))->addWidget(holder);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(40);
    for (int i = 0; i < 3; ++i) {
        auto *box = new QWidget;
        box->setFixedHeight(100);
        column->addWidget(box);
        holder->shadows().cast(box, 8, kDark);
    }
    area->setContent(content);
    return area;
}

// A 60 × 60 box in a holder at (100, 100) with room around it on every side.
void heldWithRoom(QWidget *window, int room)
{
    ShadowHolder *holder = namedHolder(window, QStringLiteral("holder"));
    holder->setGeometry(100 - room, 100 - room, 60 + 2 * room, 60 + 2 * room);
    auto *box = new QWidget(holder);
    box->setGeometry(room, room, 60, 60);
    holder->shadows().cast(box, 8, kDark);
}

// A holder's shadows cut at its own edge.
QString cutByItself(const char *holder, const char *sides)
{
    const QString name = QStringLiteral("ivra::kit::ShadowHolder#") + QString::fromLatin1(holder);
    return name + u' ' + QString::fromLatin1(sides) + u' ' + name;
}

QStringList cutsUnder(QWidget *window)
{
    QStringList out;
    for (const ivra::test::ShadowCut &cut : ivra::test::findShadowCuts(window)) {
        out << cut.box + u' ' + cut.sides + u' ' + cut.by;
        EXPECT_GE(cut.step, 100) << "a dark shadow cut near its box";
    }
    out.sort();
    return out;
}

// The check every page runs: a held shadow cut where it would show names its container, the sides
// and the widget that cuts it; what a viewport's edge cuts, what scrolls out of view, what lies
// past the window's edge or under an opaque bar is no cut.
TEST(ShadowFit, NamesCutsOnlyWhereTheShadowWouldShow)
{
    struct Case {
        const char *name;
        std::function<void(QWidget *window)> build;
        QStringList cuts;
    };
    const Case cases[] = {
        { "a holder without room", [](QWidget *w) { heldWithRoom(w, 0); },
            { cutByItself("holder", "left right top bottom") } },
        { "the same, under an opaque bar across its bottom",
            [](QWidget *w) {
                heldWithRoom(w, 0);
                auto *bar = new QWidget(w);
                bar->setGeometry(0, 150, w->width(), w->height() - 150);
                bar->setAutoFillBackground(true);
            },
            { cutByItself("holder", "left right top") } },
        { "a holder with room for the shadow", [](QWidget *w) { heldWithRoom(w, 20); }, {} },
        { "a box on the window's edge",
            [](QWidget *w) {
                ShadowHolder *whole = namedHolder(w, QStringLiteral("whole"));
                whole->setGeometry(w->rect());
                auto *box = new QWidget(whole);
                box->setGeometry(0, 0, 60, 60);
                whole->shadows().cast(box, 8, kDark);
            },
            {} },
        { "scrolled content with room, partly scrolled out", [](QWidget *w) { scrolledColumn(w, 20); }, {} },
        { "the same, scrolled to its end",
            [](QWidget *w) {
                IvraScrollArea *area = scrolledColumn(w, 20);
                w->show();
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            },
            {} },
        // A viewport cuts what scrolls in it at its edges by design: past them lies the page.
        { "scrolled content without room", [](QWidget *w) { scrolledColumn(w, 0); }, {} },
        // A list inside the content cuts what would show, the box scrolled out of view too.
        { "a list without room in scrolled content", [](QWidget *w) { scrolledColumn(w, 0, false); },
            { cutByItself("list", "left right bottom"), cutByItself("list", "left right"),
                cutByItself("list", "left right top") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 320);
        c.build(&window);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(cutsUnder(&window), c.cuts);
    }
}

} // namespace
} // namespace ivra::kit
