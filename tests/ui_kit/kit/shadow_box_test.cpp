#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/shadow_box.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <support/image_gap.h>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

// Content whose height follows its width, as wrapped text's does.
class Wrapping final : public QWidget {
public:
    using QWidget::QWidget;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return 12000 / width; }
    [[nodiscard]] QSize sizeHint() const override { return { 100, 120 }; }
};

// A box with its own shadow is laid out as any widget, as tall as its content needs at its width:
// its shadow, which lies past it, counts for nothing.
TEST(ShadowBox, AShadowedBoxIsLaidOutByItsContentAlone)
{
    QWidget window;
    window.resize(400, 600);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(50, 50, 50, 50);
    const BoxDecoration look { .color = Qt::white, .radius = 8, .shadows = { { Qt::black, QPointF(0, 4), 10, 0 } } };
    auto *box = new ShadowBox(&window, look);
    auto *inside = new QVBoxLayout(box);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(new Wrapping(box));
    column->addWidget(box);
    column->addStretch(1);
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(box->geometry(), QRect(50, 50, 300, 40));
}

// What holds the box paints its whole shadow: it shows right past the box on every side and has
// faded out by the shadow's reach.
TEST(ShadowBox, WhatHoldsItPaintsItsWholeShadow)
{
    QWidget window;
    window.resize(400, 300);
    auto *ground = new ShadowHolder(&window);
    ground->setGeometry(window.rect());
    auto *box = new ShadowBox(ground, ivraCard(20));
    box->setGeometry(100, 80, 200, 120);
    box->castOn(ground->shadows());
    QImage painted(window.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    window.render(&painted, {}, {}, QWidget::DrawChildren);
    const QRect inner = box->geometry();
    const QRect reach = inner.marginsAdded(roundedOut(shadowExtent(ivraCard(20).shadows)));
    const QPoint centre = inner.center();
    struct Side {
        const char *name;
        QPoint pastBox; // the first pixel past the box
        QPoint reachEdge; // the last pixel the shadow reaches
    };
    const Side sides[] = {
        { "left", { inner.left() - 1, centre.y() }, { reach.left(), centre.y() } },
        { "right", { inner.right() + 1, centre.y() }, { reach.right(), centre.y() } },
        { "top", { centre.x(), inner.top() - 1 }, { centre.x(), reach.top() } },
        { "bottom", { centre.x(), inner.bottom() + 1 }, { centre.x(), reach.bottom() } },
    };
    for (const Side &side : sides) {
        SCOPED_TRACE(side.name);
        EXPECT_GT(qAlpha(painted.pixel(side.pastBox)), 4);
        EXPECT_LE(qAlpha(painted.pixel(side.reachEdge)), 1);
    }
}

// A box inside the card that glows past it: the card paints the glow over its face, and what holds
// the card what of it lies past the card, so the window shows the glow whole, as one painter lays
// the card and the glow one over the other.
class GlowingOnCard final : public QWidget, public Casting {
public:
    explicit GlowingOnCard(QWidget *parent)
        : QWidget(parent)
        , Casting(static_cast<QWidget &>(*this))
    {
    }
    [[nodiscard]] QRect castArea() const override { return rect().marginsAdded({ 30, 30, 30, 30 }); }
    void paintCast(QPainter &p, const QRegion &) override { paintBoxShadows(p, QRectF(rect()), 4, { kGlow }); }

    static inline const BoxShadow kGlow { QColor(255, 0, 0, 200), QPointF(), 14, 2 };
};

TEST(ShadowBox, PaintsWhatItsBoxesCastOverItsFaceAndPassesOnWhatReachesPastIt)
{
    QWidget window;
    window.resize(300, 240);
    auto *ground = new ShadowHolder(&window);
    ground->setGeometry(window.rect());
    auto *card = new ShadowBox(ground, { .color = QColor(40, 40, 200), .radius = 0, .shadows = {} });
    card->setGeometry(60, 60, 180, 120);
    card->castOn(ground->shadows());
    auto *glowing = new GlowingOnCard(card);
    glowing->setGeometry(10, 40, 80, 40); // its glow reaches past the card's left
    card->shadows().cast(glowing);
    QImage shown(window.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::white);
    window.render(&shown, {}, {}, QWidget::DrawChildren);

    QImage expected(window.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.fillRect(card->geometry(), QColor(40, 40, 200));
        paintBoxShadows(p, QRectF(glowing->geometry().translated(card->pos())), 4, { GlowingOnCard::kGlow });
    }
    EXPECT_LE(ivra::test::levelsApart(shown, expected), 1);
    EXPECT_NE(shown.pixel(60 - 10, 100), QColor(Qt::white).rgb()) << "past the card's edge";
    EXPECT_NE(shown.pixel(60 + 4, 100), QColor(40, 40, 200).rgb()) << "over the card's face";
}

} // namespace
} // namespace ivra::kit
