/*
 * Checks who starts and who disposes a widget's model. createModel either makes a new model or
 * takes the one wrapWithModel hands down while it builds the child. The widget's handle disposes a
 * model of its own and leaves a handed-down one to its owner, which the counters in CounterModel
 * make visible.
 */
#include <core/clock.h>
#include <shell/widgets/model.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::shell;

namespace {

// Declared ahead because the two types need each other: the model's base takes the widget as its
// template argument, and the widget holds the model.
class CounterWidget;

class CounterModel final : public FlutterFlowModel<CounterWidget> {
public:
    void initState(QWidget *) override { ++inits; }
    void dispose() override { ++disposals; }
    // Counters, not flags, so that a second call would show.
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
        // This extra share keeps the model alive past its widget, so disposals can be read after
        // the delete.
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
    // Had the first callback still been attached, updates would now be 2.
    handed->onUpdate();
    EXPECT_EQ(updates, 1) << "updateOnChange off";
    delete child;
    delete again;
    EXPECT_EQ(handed->disposals, 0) << "the owner disposes a handed-down model";
    EXPECT_NE(createModel<CounterModel>(&page).shared(), handed) << "outside the wrapper a new model is made";
}
