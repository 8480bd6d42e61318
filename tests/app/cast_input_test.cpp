/*
 * Checks that glows and shadows painted outside a box do not catch input. For each kind of box a
 * builder puts it into a holder, or opens it as a dialog or sheet, and returns the box together
 * with the widget that lies under what it casts. The test then takes points between the box's edge
 * and the end of its cast, sends each gesture there through the native window so that Qt chooses
 * the receiver, and compares two event counters. The widget underneath must have received the
 * gesture's events and the box, with its children, none.
 */
#include <home/ui/home_tiles.h>
#include <home/ui/plus_button.h>
#include <onboarding/scenes/scene_view.h>
#include <onboarding/ui/progress_bar.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/kit/card_box.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/scaffold/empty_state.h>
#include <ui_kit/scaffold/floating_add.h>
#include <ui_kit/sheets/dialog_frame.h>
#include <ui_kit/sheets/sheet_frame.h>

#include <core/clock.h>
#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/overlay/dialogs.h>
#include <ui/overlay/modal_barrier.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>

#include "ui/navigation/ui_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace ivra::app {
namespace {

using namespace ivra::kit;
using ui::test::advance;

// Counts the input events a widget takes, by kind.
class Taken final : public QObject {
public:
    // The watched widget is the parent, so the counter lives exactly as long as what it watches.
    explicit Taken(QObject *parent)
        : QObject(parent)
    {
    }
    // An entry exists only once such an event has come, which lets the test ask whether the box's
    // map is empty. Reading with [] adds a zero entry, so that is done only on the map of the
    // widget underneath.
    std::map<QEvent::Type, int> counts;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Paint, timer and layout events are left out: a box that merely repaints during a gesture
        // would otherwise seem to have taken input.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        // No gesture requires it, but it shows a box that the pointer entered even if no move was
        // delivered to it.
        case QEvent::Enter:
            ++counts[event->type()];
            break;
        default:
            break;
        }
        // The event goes on to the widget, so counting does not change who gets it.
        return false;
    }
};

// Counts what reaches widget and, for a box, what reaches anything it holds.
Taken *watch(QWidget *widget, bool withChildren)
{
    auto *taken = new Taken(widget);
    widget->installEventFilter(taken);
    if (withChildren) {
        // A filter sees only events sent to its own object, and a child that accepts one does not
        // pass it up, so each child needs the filter too. Children added after this call are not
        // watched.
        for (QWidget *child : widget->findChildren<QWidget *>())
            child->installEventFilter(taken);
    }
    return taken;
}

// What a page shows under a box's glow or shadow: it paints nothing and takes every event there.
class Ground final : public QWidget {
public:
    explicit Ground(QWidget *parent)
        : QWidget(parent)
    {
        // Without tracking Qt sends moves only while a button is down, and the hover gesture holds
        // none.
        setMouseTracking(true);
    }

protected:
    // QWidget ignores presses and wheel turns by default, and Qt then offers them to the parent;
    // accepting ends them here. A double click ends here too, since its default handler calls this
    // one.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }
};

// What holds a box and paints what it casts, with the ground under it.
class Holder final : public QWidget {
public:
    // The ground is made before any box. Later siblings are stacked above earlier ones, so it
    // stays at the bottom without being lowered.
    explicit Holder(QWidget *parent)
        : QWidget(parent)
        , ground(new Ground(this))
    {
    }
    // A direct child of the holder, which is how castBy() finds it.
    HeldShadows *shadows = new HeldShadows(this);
    Ground *ground;

protected:
    // Ground covers the whole holder, so wherever a box casts, there is ground to receive the
    // event.
    void resizeEvent(QResizeEvent *) override { ground->setGeometry(rect()); }
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        // A parent paints below its children, so the cast lies behind the box, and the ground,
        // which paints nothing, leaves it visible.
        shadows->paint(painter, event->region());
    }
};

// A scene whose parts glow 30 design units past it.
class GlowingScene final : public onboarding::SceneView {
public:
    using SceneView::SceneView;
    [[nodiscard]] QMarginsF paintReach() const override { return { 30, 30, 30, 30 }; }

protected:
    void paintScene(QPainter &p) override
    {
        kit::paintBoxShadows(p, QRectF(0, 0, kWidth, kHeight), 20, { { Qt::cyan, {}, 20, 4 } });
    }
};

// A box that casts past itself and what lies under what it casts.
struct Built {
    // Both stay null when a builder fails, and the test stops on that before using them.
    QWidget *box = nullptr;
    QWidget *under = nullptr;
};

// A box in its holder over the ground; what casts past it, the holder paints.
Built held(Holder *holder, QWidget *box, kit::Casting *casting, QRect geometry)
{
    box->setGeometry(geometry);
    // The holder is already visible by now, and a child added to a visible parent stays hidden
    // until it is shown.
    box->show();
    // Null for boxes whose builder has already put their shadow on the holder's shadows, as the
    // cards do with castOn().
    if (casting)
        holder->shadows->cast(casting);
    return { box, holder->ground };
}

// The layer's barrier under a dialog or sheet frame.
Built onLayer(QWidget *frame)
{
    ui::ModalBarrier *layer = ui::ModalBarrier::of(frame);
    // An ASSERT would not compile in a function that returns a value, so the failure is recorded
    // here and the empty result stops the test.
    EXPECT_TRUE(layer);
    if (!layer)
        return {};
    // Needed for the hover gesture, as on the ground.
    layer->setMouseTracking(true);
    return { frame, layer };
}

// Where all that holder paints reaches, in window's coordinates.
QRect castBy(const QWidget *container, const QWidget &window)
{
    QRect cast;
    // Direct children only, so the shadows that a box keeps for its own contents are not measured
    // in place of the container's.
    const auto *holder = container->findChild<kit::HeldShadows *>(QString(), Qt::FindDirectChildrenOnly);
    // Uniting with an empty QRect gives the other one, so the first area is taken whole; with no
    // areas the result stays empty.
    for (const QRect &area : holder->areas())
        cast |= area;
    return cast.translated(container->mapTo(&window, QPoint()));
}

// A builder uses either the holder or the window's navigator, and returns only when the box is in
// its place.
struct Kind {
    const char *name;
    std::function<Built(QWidget &window, Holder *holder, FakeClock &clock)> build;
};

// The builders differ in who registers the cast: a button, dots, bar or scene is handed to held()
// twice, as the widget and as what casts, while a card registers itself and passes null. Geometry
// is in the holder's coordinates, which are also the window's, as the holder fills it from its
// corner.
const Kind kKinds[] = {
    { "glow button",
        [](QWidget &, Holder *h, FakeClock &) {
            auto *button = new IvraGlowButton(h, kGlowButtonStyle, { .label = QStringLiteral("Go"), .onTap = [] {} });
            return held(h, button, button, { 80, 300, 240, 56 });
        } },
    { "raised button of a generated page",
        [](QWidget &, Holder *h, FakeClock &) {
            auto *button
                = new FFButtonWidget(h, QStringLiteral("Go"), {}, { .elevation = 8, .height = 40, .width = 160 });
            return held(h, button, button, { 120, 300, 160, 40 });
        } },
    { "card with the kit's shadow",
        [](QWidget &, Holder *h, FakeClock &) {
            auto *card = new IvraCardBox(h, 22);
            card->castOn(*h->shadows);
            return held(h, card, nullptr, { 60, 250, 280, 160 });
        } },
    { "card of a list, its shadow painted by the list",
        [](QWidget &, Holder *h, FakeClock &) {
            auto *card = new QWidget(h);
            // A plain widget casts nothing by itself, so the holder is told its corner radius and
            // its shadows.
            h->shadows->cast(card, 20, ivraCard(20).shadows);
            return held(h, card, nullptr, { 60, 250, 280, 120 });
        } },
    { "card holding a glowing button",
        [](QWidget &, Holder *h, FakeClock &) {
            // The card has no shadow of its own, so what passes its edge is the button's glow. The
            // button leaves 10 px free at the left and right (220 - 10 - 200) and 20 above and
            // below (96 - 20 - 56). The glow is handed on in two steps, from button to card and
            // from card to holder.
            auto *card = new ShadowBox(h, { .color = kNavy, .radius = 20, .shadows = {} });
            auto *button
                = new IvraGlowButton(card, kGlowButtonStyle, { .label = QStringLiteral("Go"), .onTap = [] {} });
            button->setGeometry(10, 20, 200, 56);
            card->shadows().cast(button);
            card->castOn(*h->shadows);
            return held(h, card, nullptr, { 90, 280, 220, 96 });
        } },
    { "empty list's card with its button",
        [](QWidget &, Holder *h, FakeClock &) {
            auto *card = new IvraEmptyState(h, *h->shadows,
                { .title = QStringLiteral("None yet"), .actionLabel = QStringLiteral("New"), .onAction = [] {} });
            return held(h, card, nullptr, { 40, 200, 320, card->sizeHint().height() });
        } },
    { "add button floating over a list",
        [](QWidget &, Holder *h, FakeClock &) {
            auto *add = new IvraFloatingAdd(h, *h->shadows, QStringLiteral("New"), [] {});
            return held(h, add, nullptr, { 105, 600, IvraFloatingAdd::kWidth, IvraFloatingAdd::kHeight });
        } },
    { "home's plus button",
        [](QWidget &, Holder *h, FakeClock &) {
            auto *plus = new home::HomePlusButton(h, nullptr, [] {});
            return held(h, plus, plus, QRect(QPoint(150, 300), plus->sizeHint()));
        } },
    { "home's day dots",
        [](QWidget &, Holder *h, FakeClock &clock) {
            auto *dots = new home::HomeDots(h, clock);
            dots->setLit(7);
            return held(h, dots, dots, QRect(QPoint(80, 300), dots->sizeHint()).adjusted(0, 0, 40, 0));
        } },
    { "onboarding's progress bar",
        [](QWidget &, Holder *h, FakeClock &) {
            auto *bar = new onboarding::ProgressBar(h, 0.6);
            return held(h, bar, bar, QRect(60, 300, 280, bar->sizeHint().height()));
        } },
    { "scene glowing past itself",
        [](QWidget &, Holder *h, FakeClock &) {
            auto *scene = new GlowingScene(h);
            return held(h, scene, scene, { 60, 260, 280, 249 });
        } },
    { "dialog frame",
        [](QWidget &window, Holder *, FakeClock &clock) {
            ui::Navigator *navigator = window.findChild<ui::Navigator *>();
            QPointer<QWidget> frame;
            ui::DialogOptions options;
            // Otherwise the first press beside the frame would close the dialog, and the later
            // gestures would meet no box.
            options.barrierDismissible = false;
            // The callback writes to a local variable by reference, so it has to have run before
            // this builder returns; the frame is read only after the clock has moved on.
            ui::openDialog(
                navigator,
                [&frame] {
                    frame = new IvraDialogFrame(nullptr,
                        { .child = new QLabel(QStringLiteral("Sure?")),
                            .title = QStringLiteral("Delete"),
                            .icon = icons::round::kDeleteOutline,
                            .accent = Qt::red,
                            .haptics = nullptr });
                    return frame.data();
                },
                options);
            // The box is measured where it comes to rest, so its entrance must be over.
            advance(clock, 1000);
            return onLayer(frame);
        } },
    { "sheet frame",
        [](QWidget &window, Holder *, FakeClock &clock) {
            ui::Navigator *navigator = window.findChild<ui::Navigator *>();
            QPointer<QWidget> frame;
            ui::SheetOptions options;
            // As with the dialog, a press beside the sheet must not close it; dragging is off too,
            // so that the drag gesture cannot move it.
            options.isDismissible = false;
            options.enableDrag = false;
            options.backgroundColor = Qt::transparent;
            // Keeps the sheet narrow, so that a wider window has room for points at its sides.
            options.maxWidth = 300;
            (void)ui::showModalBottomSheet(
                navigator,
                [&frame] {
                    frame = new IvraSheetFrame(nullptr,
                        { .child = new QLabel(QStringLiteral("Options")),
                            .title = QStringLiteral("Options"),
                            .onClose = [] {},
                            .insets = { 18, 10, 18, 18 },
                            .haptics = nullptr });
                    return frame.data();
                },
                options);
            advance(clock, 1000);
            return onLayer(frame);
        } },
};

// The points around the box, past its edge, where it casts: beside each side, just past it and
// halfway to where the cast ends.
QList<QPoint> pointsAround(const QRect &box, const QRect &cast, const QRect &window)
{
    // Eight candidates, two for each side. With the box's left edge at 80 and the cast's at 40,
    // they lie at x = 77 and x = 60, both at the box's middle height.
    QList<QPoint> points;
    const QPoint c = box.center();
    const QPoint past[] = {
        { box.left() - 3, c.y() },
        { (box.left() + cast.left()) / 2, c.y() },
        { box.right() + 3, c.y() },
        { (box.right() + cast.right()) / 2, c.y() },
        { c.x(), box.top() - 3 },
        { c.x(), (box.top() + cast.top()) / 2 },
        { c.x(), box.bottom() + 3 },
        { c.x(), (box.bottom() + cast.bottom()) / 2 },
    };
    for (const QPoint &p : past) {
        // Drops sides without a cast and points outside the window. The halfway point can also
        // fall inside the box when the cast ends short of its edge: 80 and 90 give 85.
        if (cast.contains(p) && window.contains(p) && !box.contains(p))
            points.append(p);
    }
    return points;
}

// As the system hands it to the window.
void wheelAt(QWidget &window, QPoint at)
{
    // One notch of an ordinary wheel, towards the user.
    QWheelEvent wheel(at, window.mapToGlobal(at), {}, { 0, -120 }, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // Events from the window system are marked spontaneous and those made in code are not, so the
    // mark is set by hand.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // Given to the native window and not to a widget, so that Qt looks up the receiver itself;
    // that choice is what is tested.
    qApp->notify(window.windowHandle(), &wheel);
}

// Each gesture at a point beside box, and the events what lies there must take.
struct Gesture {
    // The listed types must each arrive at least once; further events underneath do no harm.
    const char *name;
    std::function<void(QWidget &window, QPoint at, const QRect &box)> send;
    std::vector<QEvent::Type> taken;
};

// Up to 12 px further from box than at, within window.
QPoint awayFrom(const QRect &box, QPoint at, const QRect &window)
{
    // Picks the axis by the offset relative to the box's size, multiplied out to avoid dividing.
    // For a box at 80, 300 of 240 by 56 the centre is 199, 327. The point 77, 327 is off by -122,
    // 0, and 122 * 56 is more than 0 * 240, so it moves left to 65. The point 199, 358 moves down
    // to 370.
    const QPoint off = at - box.center();
    const QPoint to = at
        + (std::abs(off.x()) * box.height() > std::abs(off.y()) * box.width() ? QPoint(off.x() > 0 ? 12 : -12, 0)
                                                                              : QPoint(0, off.y() > 0 ? 12 : -12));
    // Near the window's edge the step gets shorter: from x = 5 it would reach -7 and stops at 0.
    return { std::clamp(to.x(), window.left(), window.right()), std::clamp(to.y(), window.top(), window.bottom()) };
}

const Gesture kGestures[] = {
    { "press and release",
        [](QWidget &w, QPoint at, const QRect &) {
            QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, at);
        },
        { QEvent::MouseButtonPress, QEvent::MouseButtonRelease } },
    { "wheel", [](QWidget &w, QPoint at, const QRect &) { wheelAt(w, at); }, { QEvent::Wheel } },
    { "hover",
        [](QWidget &w, QPoint at, const QRect &) {
            // Starts from the corner, so that arriving at the point is a real change of position
            // even if the last gesture left the pointer there.
            QTest::mouseMove(w.windowHandle(), QPoint(2, 2));
            QTest::mouseMove(w.windowHandle(), at);
        },
        { QEvent::MouseMove } },
    { "double click",
        [](QWidget &w, QPoint at, const QRect &) { QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, at); },
        { QEvent::MouseButtonDblClick } },
    { "drag",
        [](QWidget &w, QPoint at, const QRect &box) {
            // The drag leads away from the box, so its release lies outside the box as well.
            const QPoint to = awayFrom(box, at, w.rect());
            QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, at);
            QTest::mouseMove(w.windowHandle(), to);
            QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, to);
        },
        { QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease } },
};

class CastInputTest : public ::testing::TestWithParam<Kind> {
protected:
    // As members of the fixture, the clock and the device outlive the window, which is local to
    // the test body.
    ScopedFakeClock m_clock;
    ui::ScopedFakeDevice m_device;
};

// Whatever a box paints past itself (a glow, a shadow) takes no input: every press, release,
// wheel, hover, double click and drag there reaches what lies under it, as Qt delivers it, and
// nothing of the box.
TEST_P(CastInputTest, EveryInputAroundABoxReachesWhatLiesUnderWhatItCasts)
{
    const Kind &kind = GetParam();
    ui::test::TestWindow window;
    auto *holder = new Holder(&window);
    holder->setGeometry(window.rect());
    holder->show();
    // Made after the holder and therefore above it, so it is hidden to keep it from taking the
    // input meant for the ground.
    ui::test::showNavigator(window)->hide();
    // The kind's name decides this: one that opens through the navigator must end in "frame", and
    // no other may. Holder and navigator then change places, and a plain page is pushed for the
    // dialog or sheet to open over.
    if (QString::fromLatin1(kind.name).endsWith(QLatin1String("frame"))) {
        holder->hide();
        window.findChild<ui::Navigator *>()->show();
        window.findChild<ui::Navigator *>()->pushRoute(new QWidget, {});
    }
    const Built built = kind.build(window, holder, *m_clock);
    ASSERT_TRUE(built.box && built.under);
    // Boxes with an entrance or a growing glow come to rest before anything is measured.
    advance(*m_clock, 1000);
    const QRect box(built.box->mapTo(&window, QPoint()), built.box->size());
    // The ground holds no shadows itself; its holder does. For a dialog or sheet the barrier is
    // both what lies underneath and what holds them.
    const QRect cast = castBy(built.under == holder->ground ? holder : built.under, window);
    // Without a cast outside the box there would be no points, and the test would pass without
    // having sent anything.
    ASSERT_FALSE(box.contains(cast)) << "it casts past itself";
    const QList<QPoint> points = pointsAround(box, cast, window.rect());
    ASSERT_GE(points.size(), 2);
    // Watching starts only now, when the box has all its children and the events of its opening
    // are past.
    Taken *under = watch(built.under, false);
    Taken *onBox = watch(built.box, true);
    for (const Gesture &gesture : kGestures) {
        for (const QPoint &at : points) {
            SCOPED_TRACE(std::string(gesture.name) + " at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
            // Cleared for each point, so one that gets nothing is not covered by the events of the
            // point before.
            under->counts.clear();
            onBox->counts.clear();
            gesture.send(window, at, box);
            advance(*m_clock, 400); // past a double click's interval
            for (const QEvent::Type type : gesture.taken)
                EXPECT_GE(under->counts[type], 1) << "what lies there missed event " << type;
            // The message is evaluated only when the check fails, so begin() is not followed on an
            // empty map.
            EXPECT_TRUE(onBox->counts.empty()) << "the box took " << onBox->counts.begin()->first;
        }
    }
    // A dialog or sheet is closed, so what waits for it ends with the test.
    if (ui::ModalBarrier::of(built.box)) {
        window.findChild<ui::Navigator *>()->pop();
        // Lets the closing finish while the window and the clock still exist.
        advance(*m_clock, 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, CastInputTest, ::testing::ValuesIn(kKinds), [](const ::testing::TestParamInfo<Kind> &info) {
        // Test names may hold only letters, digits and underscores: "card with the kit's shadow"
        // becomes "card_with_the_kit_s_shadow". Digits are replaced too, so two kinds must differ
        // in their letters.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
        return name.toStdString();
    });

} // namespace
} // namespace ivra::app
