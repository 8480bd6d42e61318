/*
 * Tests the finder of text faults on small widget trees, each with the list of faults it must
 * report. A case builds its widgets under a fresh root, the root is shown, and the kinds found are
 * compared with the expected ones. The helpers cover the ways text reaches the screen: labels,
 * direct painting, shortening at paint time and shortening kept from an earlier layout. Many cases
 * come in pairs that differ in one respect, so that a fault is told apart from a harmless
 * look-alike.
 */
#include "support/text_fit.h"

#include <ui/layout/scaled_host.h>
#include <ui/text/elide.h>

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ivra::test {
namespace {

using Kind = TextFault::Kind;

} // namespace

// Lets googletest print kinds by name in a failed comparison. It is found through the namespace of
// its argument, a lookup that does not reach into an unnamed namespace, so it stands outside the
// one around it.
void PrintTo(Kind kind, std::ostream *out)
{
    // Indexed by the enum's value, so the names must stay in the order of the enumerators.
    static const char *const names[] = { "Clipped", "Elided", "Overlap" };
    *out << names[int(kind)];
}

namespace {

// A widget that paints its texts with the given call.
class Painted final : public QWidget {
public:
    // The callback is kept and run at every paint, so it must capture by value whatever does not
    // outlive the building of the case.
    Painted(QWidget *parent, std::function<void(QWidget *, QPainter &)> paint)
        : QWidget(parent)
        , m_paint(std::move(paint))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_paint(this, p);
    }

private:
    std::function<void(QWidget *, QPainter &)> m_paint;
};

// The parent owns the label, so callers may ignore the returned pointer.
QLabel *label(QWidget *parent, const QString &text, QRect geometry)
{
    auto *shown = new QLabel(text, parent);
    shown->setGeometry(geometry);
    return shown;
}

// A button label drawn centred in a box, as a hand-painted button does.
void centredLabel(QWidget *parent, QRect geometry, const QString &text)
{
    (new Painted(parent, [text](QWidget *self, QPainter &p) {
        p.drawText(self->rect(), Qt::AlignCenter, text);
    }))->setGeometry(geometry);
}

// A label shortened to its box through the runtime's helper.
void shortened(QWidget *parent, QRect geometry, const QString &text, ui::Elision elision)
{
    (new Painted(parent, [text, elision](QWidget *self, QPainter &p) {
        p.drawText(self->rect(), Qt::AlignLeft | Qt::AlignVCenter,
            ui::elidedText(self, QFontMetricsF(p.font()), text, self->width(), elision));
    }))->setGeometry(geometry);
}

// Too wide for the boxes of 50 and 60 pixels below, and short enough for those of 300.
const QString kLong = QStringLiteral("Continue with your account");

// A button that fits its label once per size and text, and draws the kept result at each paint.
class KeptLabel final : public QWidget {
public:
    KeptLabel(QWidget *parent, QString text)
        : QWidget(parent)
        , m_text(std::move(text))
    {
    }

    void setText(const QString &text)
    {
        m_text = text;
        // A new text at an unchanged size brings no resize event, so the fit has to be renewed
        // here.
        fit();
    }

protected:
    void resizeEvent(QResizeEvent *) override { fit(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Draws the stored result without calling the helper, so the finder has to know of the
        // shortening from the earlier call in fit().
        p.drawText(rect(), Qt::AlignCenter, m_shown);
    }

private:
    // Names no kind of elision; the table expects a shortening made this way to count as a fault.
    void fit() { m_shown = ui::elidedText(this, QFontMetricsF(font()), m_text, width()); }

    QString m_text;
    QString m_shown;
};

// A large text on a baseline with room above it for the x-height alone: the font's line box
// reaches well past the top either way.
void underXHeight(QWidget *parent, const QString &text)
{
    QFont font;
    font.setPixelSize(40);
    const QFontMetricsF metrics(font);
    (new Painted(parent, [font, text, baseline = metrics.xHeight() + 2](QWidget *, QPainter &p) {
        // The painter must use the font that was measured, or the baseline and the height below
        // would not suit the drawn text.
        p.setFont(font);
        p.drawText(QPointF(0, baseline), text);
    }))->setGeometry(10, 10, 300, int(metrics.xHeight() + 2 + metrics.descent()) + 1);
}

// The faults are compared as a list, so both their number and their order count. An empty list
// means that the finder must stay silent.
struct Case {
    const char *name;
    std::function<void(QWidget *root)> build;
    QList<Kind> faults;
};

const Case kCases[] = {
    { "labels with room",
        [](QWidget *root) {
            label(root, QStringLiteral("Title"), { 10, 10, 200, 30 });
            label(root, kLong, { 10, 50, 300, 30 });
        },
        {} },
    { "a label narrower than its text",
        [](QWidget *root) {
            label(root, kLong, { 10, 10, 60, 30 });
        },
        { Kind::Clipped } },
    { "a label reaching past its parent",
        [](QWidget *root) {
            auto *card = new QWidget(root);
            card->setGeometry(10, 10, 80, 60);
            // The label is wide enough for its text, but its card ends at 80 pixels and cuts it
            // there.
            label(card, kLong, { 0, 0, 300, 30 });
        },
        { Kind::Clipped } },
    { "a centred label cut at both ends",
        [](QWidget *root) {
            centredLabel(root, { 10, 10, 50, 40 }, kLong);
        },
        { Kind::Clipped } },
    { "a fixed label shortened",
        [](QWidget *root) {
            shortened(root, { 10, 10, 60, 30 }, kLong, ui::Elision::Fault);
        },
        { Kind::Elided } },
    { "user text shortened on purpose",
        [](QWidget *root) {
            // The same text and box as in the case before; only the stated intent differs, and it
            // alone decides whether a fault is reported.
            shortened(root, { 10, 10, 60, 30 }, kLong, ui::Elision::Expected);
        },
        {} },
    { "a button label shortened as it was laid out, drawn as kept",
        [](QWidget *root) { (new KeptLabel(root, kLong))->setGeometry(10, 10, 60, 30); }, { Kind::Elided } },
    { "a kept label that fits since its button grew",
        [](QWidget *root) {
            auto *button = new KeptLabel(root, kLong);
            button->setGeometry(10, 10, 60, 30);
            button->setGeometry(10, 10, 380, 30);
        },
        {} },
    { "a kept label whose text changed to one that fits",
        [](QWidget *root) {
            auto *button = new KeptLabel(root, kLong);
            button->setGeometry(10, 10, 60, 30);
            button->setText(QStringLiteral("Go"));
        },
        {} },
    { "small letters whose ink fits under a taller line box",
        [](QWidget *root) { underXHeight(root, QStringLiteral("came on")); }, {} },
    { "capitals cut at the top", [](QWidget *root) { underXHeight(root, QStringLiteral("THE")); }, { Kind::Clipped } },
    { "a pane over a button painting part of its label again",
        [](QWidget *root) {
            auto *button = new Painted(
                root, [](QWidget *self, QPainter &p) { p.drawText(self->rect(), Qt::AlignCenter, kLong); });
            button->setGeometry(10, 10, 300, 40);
            (new Painted(button, [button](QWidget *self, QPainter &p) {
                // Moves the origin back to that of the button, so the text falls exactly on the
                // button's own. The pane shows only a 40 pixel strip of it, which must count
                // neither as cut nor as drawn over another text.
                p.translate(-self->pos());
                p.drawText(button->rect(), Qt::AlignCenter, kLong);
            }))->setGeometry(120, 0, 40, 40);
        },
        {} },
    { "sibling labels on one another",
        [](QWidget *root) {
            // The boxes share most of their area: one spans y 10 to 40, the other 14 to 44, and
            // the second starts only 20 pixels further right.
            label(root, QStringLiteral("Subtitle"), { 10, 10, 200, 30 });
            label(root, QStringLiteral("Search"), { 30, 14, 200, 30 });
        },
        { Kind::Overlap } },
    { "a name and its line squeezed into one box",
        [](QWidget *root) {
            (new Painted(root, [](QWidget *self, QPainter &p) {
                // Two lines do not fit into 16 pixels of height. With clipping by the text call
                // turned off, they run into each other.
                p.drawText(self->rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, QStringLiteral("Turbo"));
                p.drawText(self->rect(), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, QStringLiteral("Fast"));
            }))->setGeometry(10, 10, 120, 16);
        },
        { Kind::Overlap } },
    { "a shadow under its text",
        [](QWidget *root) {
            (new Painted(root, [](QWidget *self, QPainter &p) {
                // The same words one pixel apart are a shadow, not two texts in each other's way.
                p.drawText(self->rect().translated(1, 1), Qt::AlignCenter, QStringLiteral("Shadowed"));
                p.drawText(self->rect(), Qt::AlignCenter, QStringLiteral("Shadowed"));
            }))->setGeometry(10, 10, 200, 40);
        },
        {} },
    { "a list scrolled part way",
        [](QWidget *root) {
            auto *scroll = new QScrollArea(root);
            scroll->setGeometry(0, 0, 300, 100);
            auto *content = new QWidget;
            auto *column = new QVBoxLayout(content);
            for (int i = 0; i < 12; ++i)
                column->addWidget(new QLabel(QStringLiteral("Row %1").arg(i), content));
            scroll->setWidget(content);
            scroll->setWidgetResizable(true);
            // Set last, because a scroll bar limits its value to a range that depends on the
            // content. Rows cut at the edge of the view can be scrolled to, so they are no fault.
            scroll->verticalScrollBar()->setValue(37);
        },
        {} },
    { "a label cut inside a scaled page",
        [](QWidget *root) {
            auto *host = new ui::ScaledHost(root, 1.5);
            host->setGeometry(0, 0, 300, 300);
            auto *page = new QWidget;
            // At 50 pixels the label is too narrow in the page's own coordinates, and the finder
            // must notice this through the scaling host as well.
            label(page, kLong, { 0, 0, 50, 30 });
            host->setChild(page);
            page->show();
        },
        { Kind::Clipped } },
};

TEST(TextFitTest, NamesTextsCutShortenedOrDrawnOverOthers)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_unique<QWidget>();
        root->resize(400, 300);
        c.build(root.get());
        // Widgets given a size while hidden receive their resize event on being shown, so the root
        // is shown after building and before the search.
        root->show();
        QList<Kind> found;
        QStringList described;
        for (const TextFault &fault : findTextFaults(root.get())) {
            found << fault.kind;
            // The descriptions serve only the failure message, which then tells which text was
            // meant.
            described << describe(fault);
        }
        EXPECT_EQ(found, c.faults) << described.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace ivra::test
