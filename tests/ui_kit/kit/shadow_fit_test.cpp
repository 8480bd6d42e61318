#include "support/shadow_fit.h"

#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/shadow.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace ivra::kit {
namespace {

// A dark shadow reaching 19 px past its box on every side.
void castShadow(QWidget *box, const QString &name)
{
    box->setObjectName(name);
    new Shadow(box, 8, { { Qt::black, QPointF(), 10, 0 } });
}

// Three boxes, 100 px tall, in a column of content with the given margins, scrolled in a 200 ×
// 200 view at (50, 50) of the window.
IvraScrollArea *scrolledColumn(QWidget *window, int margin)
{
    auto *area = new IvraScrollArea(window);
    area->setGeometry(50, 50, 200, 200);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(40);
    for (const char *name : { "first", "second", "third" }) {
        auto *box = new QWidget;
        box->setFixedHeight(100);
        castShadow(box, QString::fromLatin1(name));
        column->addWidget(box);
    }
    area->setContent(content);
    return area;
}

// A box filling a plain 60 × 60 container at (100, 100), over a backdrop filling the window.
void boxedOverBackdrop(QWidget *window)
{
    auto *backdrop = new QWidget(window);
    backdrop->setGeometry(window->rect());
    backdrop->setAutoFillBackground(true);
    auto *container = new QWidget(window);
    container->setObjectName(QStringLiteral("container"));
    container->setGeometry(100, 100, 60, 60);
    auto *box = new QWidget(container);
    box->setGeometry(container->rect());
    castShadow(box, QStringLiteral("boxed"));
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

// The check every page runs: a shadow cut where it would show names the box, its sides and the
// widget that cuts it; what scrolls out of view, or lies past the window's edge, is no cut.
TEST(ShadowFit, NamesCutsOnlyWhereTheShadowWouldShow)
{
    struct Case {
        const char *name;
        std::function<void(QWidget *window)> build;
        QStringList cuts;
    };
    const QString viewport = QStringLiteral(" QWidget#qt_scrollarea_viewport");
    const QString area = QStringLiteral(" ivra::kit::IvraScrollArea");
    const Case cases[] = {
        // The viewport paints what lies over it and what holds the area what spills beside it;
        // above and below, it is the viewport's. The sides of a box out of view are checked once
        // it scrolls in.
        { "content without margins", [](QWidget *w) { scrolledColumn(w, 0); },
            { QStringLiteral("QWidget#first top") + viewport, QStringLiteral("QWidget#third bottom") + viewport } },
        // Over a backdrop, the area paints the spill itself, into the scroll bar's gutter only.
        { "content without margins, over a backdrop",
            [](QWidget *w) {
                auto *backdrop = new QWidget(w);
                backdrop->setGeometry(w->rect());
                backdrop->setAutoFillBackground(true);
                scrolledColumn(w, 0);
            },
            { QStringLiteral("QWidget#first left right") + area, QStringLiteral("QWidget#first top") + viewport,
                QStringLiteral("QWidget#second left right") + area,
                QStringLiteral("QWidget#third bottom") + viewport } },
        { "content with margins the shadows' width, partly scrolled out", [](QWidget *w) { scrolledColumn(w, 20); },
            {} },
        { "the same, scrolled to its end",
            [](QWidget *w) {
                IvraScrollArea *area = scrolledColumn(w, 20);
                w->show();
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            },
            {} },
        { "a view spanning the window, its content inset less than the shadows reach",
            [](QWidget *w) { scrolledColumn(w, 10)->setGeometry(w->rect()); }, {} },
        { "a box on the window's edge",
            [](QWidget *w) {
                auto *box = new QWidget(w);
                box->setGeometry(0, 0, 60, 60);
                castShadow(box, QStringLiteral("corner"));
            },
            {} },
        { "a plain container over a backdrop", boxedOverBackdrop,
            { QStringLiteral("QWidget#boxed left right top bottom QWidget#container") } },
        // What is cut under an opaque bar stacked over the container would be hidden anyway.
        { "the same, under a bar across its bottom",
            [](QWidget *w) {
                boxedOverBackdrop(w);
                auto *bar = new QWidget(w);
                bar->setGeometry(0, 150, w->width(), w->height() - 150);
                bar->setAutoFillBackground(true);
            },
            { QStringLiteral("QWidget#boxed left right top QWidget#container") } },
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
