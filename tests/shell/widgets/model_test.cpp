#include <core/clock.h>
#include <shell/widgets/form_field_controller.h>
#include <shell/widgets/model.h>
#include <shell/widgets/page_load_animation.h>
#include <shell/widgets/safe_set_state.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::shell;

namespace {

class CounterWidget;

class CounterModel final : public FlutterFlowModel<CounterWidget> {
public:
    void initState(QWidget *) override { ++inits; }
    void dispose() override { ++disposals; }
    int inits = 0;
    int disposals = 0;
};

// A component that makes its model the generated way; its handle disposes the model.
class CounterWidget final : public QWidget {
public:
    explicit CounterWidget(QWidget *parent)
        : QWidget(parent)
        , model(createModel<CounterModel>(this))
    {
    }
    ModelHandle<CounterModel> model;
};

} // namespace

TEST(FlutterFlowModelTest, OwnModelOrTheOneHandedDown)
{
    {
        QWidget page;
        auto *alone = new CounterWidget(&page);
        const std::shared_ptr<CounterModel> own = alone->model.shared();
        EXPECT_EQ(own->inits, 1);
        EXPECT_EQ(own->widget(), alone);
        delete alone;
        EXPECT_EQ(own->disposals, 1) << "a model of its own goes with the widget";
    }

    QWidget page;
    const auto handed = std::make_shared<CounterModel>();
    int updates = 0;
    auto *child = wrapWithModel(
        handed, [&page] { return new CounterWidget(&page); }, [&updates] { ++updates; }, true);
    EXPECT_EQ(child->model.shared(), handed);
    EXPECT_EQ(handed->inits, 1);
    handed->onUpdate();
    EXPECT_EQ(updates, 1);

    auto *again = wrapWithModel(
        handed, [&page] { return new CounterWidget(&page); }, [] {});
    EXPECT_EQ(handed->inits, 1) << "initState runs once per model";
    handed->onUpdate();
    EXPECT_EQ(updates, 1) << "updateOnChange off";
    delete child;
    delete again;
    EXPECT_EQ(handed->disposals, 0) << "the owner disposes a handed-down model";
    EXPECT_NE(createModel<CounterModel>(&page).shared(), handed) << "outside the wrapper a new model is made";
}

TEST(SafeSetStateTest, RunsOnlyWhileTheWidgetLives)
{
    auto *widget = new QWidget;
    const QPointer<QWidget> guard(widget);
    int runs = 0;
    safeSetState(guard, [&runs] { ++runs; });
    delete widget;
    safeSetState(guard, [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(FormFieldControllerTest, ResetPutsTheInitialValueBack)
{
    FormFieldController<QStringList> chips({ QStringLiteral("Math") });
    QSignalSpy changed(&chips, &ChangeNotifier::changed);
    chips.setValue({ QStringLiteral("Physics") });
    chips.reset();
    EXPECT_EQ(chips.value(), QStringList { QStringLiteral("Math") });
    EXPECT_EQ(changed.count(), 2);
}

TEST(PageLoadAnimationTest, PlaysWhenShownThenLoopsOrReversesAsAsked)
{
    ScopedFakeClock clock;
    const auto fadeIn = PageLoadEffect::fade(0, 1, ui::Motion(300));
    struct Case {
        const char *name;
        bool loop;
        bool reverse;
        std::vector<std::pair<qint64, double>> opacities; // after advancing by first
    };
    const Case cases[] = {
        { "once", false, false, { { 150, 0.5 }, { 150, 1 }, { 300, 1 } } },
        { "back once", false, true, { { 300, 1 }, { 150, 0.5 }, { 150, 0 }, { 300, 0 } } },
        { "loop", true, false, { { 300, 0 }, { 150, 0.5 } } },
        { "back and forth", true, true, { { 300, 1 }, { 300, 0 }, { 150, 0.5 }, { 150, 1 } } },
    };
    for (const Case &c : cases) {
        QWidget widget;
        animateOnPageLoad(&widget, { .effects = { fadeIn }, .loop = c.loop, .reverse = c.reverse });
        clock->advance(1000);
        const auto opacity = [&widget] { return ui::EntranceEffect::of(&widget)->opacity(); };
        EXPECT_EQ(opacity(), 0) << c.name << ": waits to be shown";
        widget.show();
        for (const auto &[ms, expected] : c.opacities) {
            clock->advance(ms);
            EXPECT_NEAR(opacity(), expected, 0.06) << c.name << " +" << ms;
        }
    }
}

TEST(PageLoadAnimationTest, MirroredPartEndsWhereItStarted)
{
    const PageLoadEffect part
        = PageLoadEffect::move(QPointF(0, 20), QPointF(), ui::Motion(200, ui::Curves::easeIn, 100));
    const PageLoadEffect back = part.mirrored(500);
    EXPECT_EQ(back.from, QPointF());
    EXPECT_EQ(back.to, QPointF(0, 20));
    EXPECT_EQ(back.motion.delayMs, 200);
    EXPECT_NEAR(back.motion.curve.transform(0.3), 1 - ui::Curves::easeIn.transform(0.7), 1e-9);
}
