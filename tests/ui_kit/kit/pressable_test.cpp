/*
 * Feeds the kit's widgets to the PressableTest suite and adds two tests of its own. A row's make
 * function builds a widget in the suite's window, wires the tap counter to it and returns the
 * pressable that the suite clicks, tabs to and disables; for some rows that is a child of the
 * widget placed. The tests after the table check that a label inside a pressable keeps its colour,
 * and that a tap callback stays alive while it destroys or replaces what holds it.
 */
#include "pressable_suite.h"

#include <ui/text/icons.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/buttons/ff_icon_button.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/scaffold/list_card.h>
#include <ui_kit/scaffold/search_field.h>
#include <ui_kit/scaffold/segmented.h>
#include <ui_kit/sheets/choice_chips.h>
#include <ui_kit/sheets/ghost_button.h>
#include <ui_kit/sheets/sheet_tile.h>

#include <QLabel>

namespace ivra::kit::test {
namespace {

using ui::HapticKind;

// QCoro tasks start at once and this body does not suspend, so the task it returns is already
// finished.
QCoro::Task<> done()
{
    co_return;
}

// The generated buttons' action around the owner's callback.
kit::AsyncAction actionOf(std::function<void()> onTap)
{
    // The callback runs before the task is made, so the tap is counted by the time the action
    // returns. The suite relies on this: it compares its count right after the click, with no
    // event loop turn between.
    return [onTap = std::move(onTap)] {
        onTap();
        return done();
    };
}

// Puts an owner below the test's field, at its preferred height.
QWidget *place(QWidget *owner, int height)
{
    // The suite's field covers y 10 to 40, so an owner starting at 60 leaves it clear for clicks
    // and focus.
    owner->setGeometry(10, 60, 360, height);
    owner->show();
    return owner;
}

// The haptics are looked up inside the make functions, which run in SetUp once the test's fake
// device is a member, and not while this table is being initialised. A row with std::nullopt
// expects its taps to give no haptic at all.
const PressableCase kKitCases[] = {
    { "RoundIcon",
        [](QWidget *window, std::function<void()> onTap) {
            // No name is passed, so the expected "arrow back" has to come from the widget itself.
            return place(new IvraRoundIcon(window, kRoundIconStyle, icons::round::kArrowBack, std::move(onTap)), 44);
        },
        QStringLiteral("arrow back"), std::nullopt },
    { "GlowButton",
        [](QWidget *window, std::function<void()> onTap) {
            auto *button = new IvraGlowButton(window, kGlowButtonStyle,
                { .label = QStringLiteral("Solve"), .onTap = std::move(onTap), .icon = icons::round::kAutoAwesome });
            button->setGeometry(10, 60, 360, 56);
            button->show();
            return button;
        },
        QStringLiteral("Solve"), std::nullopt },
    { "ListCard",
        [](QWidget *window, std::function<void()> onTap) {
            auto *row = new QLabel(QStringLiteral("Algebra quiz"));
            return place(new IvraListCard(window,
                             { .child = row,
                                 .onTap = std::move(onTap),
                                 .padding = { 16, 14, 16, 14 },
                                 .name = QStringLiteral("Algebra quiz"),
                                 .haptics = installedHaptics() }),
                80);
        },
        QStringLiteral("Algebra quiz"), HapticKind::LightImpact },
    { "SheetTile",
        [](QWidget *window, std::function<void()> onTap) {
            return place(new IvraSheetTile(window,
                             { .icon = icons::round::kTranslate,
                                 .title = QStringLiteral("Rename"),
                                 .subtitle = QStringLiteral("Give it a new name"),
                                 .onTap = std::move(onTap),
                                 .accent = kCyan,
                                 .haptics = installedHaptics() }),
                72);
        },
        QStringLiteral("Rename"), HapticKind::LightImpact },
    { "GhostButton",
        [](QWidget *window, std::function<void()> onTap) {
            return place(
                new IvraGhostButton(window,
                    { .label = QStringLiteral("Cancel"), .onTap = std::move(onTap), .haptics = installedHaptics() }),
                52);
        },
        QStringLiteral("Cancel"), HapticKind::LightImpact },
    { "Segment",
        [](QWidget *window, std::function<void()> onTap) {
            // The callback's index is dropped because the suite just counts taps. The pressable
            // returned sits inside the widget placed, which is why the suite's disabling test
            // climbs to the window's direct child first.
            auto *segmented = new IvraSegmented(
                window, { QStringLiteral("All"), QStringLiteral("Quizzes") }, 0,
                [onTap = std::move(onTap)](int) { onTap(); }, installedHaptics());
            place(segmented, segmented->sizeHint().height());
            return segmented->segment(1);
        },
        QStringLiteral("Quizzes"), HapticKind::SelectionClick },
    { "ChoiceChip",
        [](QWidget *window, std::function<void()> onTap) {
            // Two labels but one icon: chip 1, the one under test, lies past the end of the icon
            // list.
            auto *chips = new IvraChoiceChips(
                window, { QStringLiteral("Easy"), QStringLiteral("Hard") }, { icons::round::kBolt }, 0,
                [onTap = std::move(onTap)](int) { onTap(); }, installedHaptics());
            place(chips, chips->sizeHint().height());
            return chips->chip(1);
        },
        QStringLiteral("Hard"), HapticKind::SelectionClick },
    { "SearchClear",
        [](QWidget *window, std::function<void()> onTap) {
            // Starts with text in it, so that there is something to clear at the first tap.
            auto *text = new IvraSearchField::TextController(QStringLiteral("alg"), window);
            // Each clear is counted and the text typed again, so the button is back for the next.
            auto *field = new IvraSearchField(
                window, text, QStringLiteral("Search"), [text, onTap = std::move(onTap)](const QString &now) {
                    // A clear reports an empty text and counts as one tap. If putting "alg" back
                    // is reported too, it returns here, so one clear cannot count twice.
                    if (!now.isEmpty())
                        return;
                    onTap();
                    text->setValue(QStringLiteral("alg"));
                });
            place(field, field->height());
            return field->clearButton();
        },
        QStringLiteral("close"), std::nullopt },
    { "FFButton",
        [](QWidget *window, std::function<void()> onTap) {
            return place(new kit::FFButtonWidget(window, QStringLiteral("Continue"), actionOf(std::move(onTap)),
                             { .height = 44, .width = 200, .borderRadius = 12 }),
                44);
        },
        QStringLiteral("Continue"), std::nullopt },
    { "FFIconButton",
        [](QWidget *window, std::function<void()> onTap) {
            // The loading indicator is on, yet the suite's three key presses in a row must all
            // count, which works when the action's task is finished at once.
            return place(
                new kit::FlutterFlowIconButton(window, { .codePoint = icons::round::kArrowBack, .color = Qt::white },
                    actionOf(std::move(onTap)), { .borderRadius = 20, .showLoadingIndicator = true }),
                40);
        },
        QStringLiteral("arrow back"), std::nullopt },
};

// Row names become part of the test names, where GoogleTest takes letters, digits and underscores
// and wants no duplicates, so a new row needs a unique name without spaces.
INSTANTIATE_TEST_SUITE_P(Kit, PressableTest, ::testing::ValuesIn(kKitCases), pressableCaseName);

TEST(PressableLookTest, LabelsInsideKeepTheirOwnColour)
{
    static constexpr IvraPressStyle kPress {};
    ui::test::TestWindow window;
    auto *area = new IvraPressable(&window, kPress, QStringLiteral("Copy"), nullptr);
    // Full block characters fill their cells, so the centre pixel read below is solid text colour
    // and not background or a blended edge.
    auto *label = new QLabel(QStringLiteral("██"), area);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    label->setPalette(palette);
    area->resize(label->sizeHint());
    area->show();
    const QImage shot = label->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.rect().center()), kNavy) << "not the button text colour of the style";
}

// A callback that replaces itself or deletes its button (a dialog's close) runs to its end with
// its captures alive. What it checks afterwards is static: its captures may be gone by then.
TEST(PressableTapTest, ACallbackOutlivesWhatItDoesToItsButton)
{
    static constexpr IvraPressStyle kPress {};
    static std::weak_ptr<int> captured;
    static bool heldToTheEnd = false;
    for (const bool deletes : { false, true }) {
        SCOPED_TRACE(deletes ? "deletes its button" : "replaces itself");
        ui::test::TestWindow window;
        auto *button = new IvraPressable(&window, kPress, QStringLiteral("Close"), nullptr);
        auto token = std::make_shared<int>();
        // After the move below, the callback's capture is the sole owner of the token, so this
        // weak pointer expires exactly when the last copy of the callback is destroyed.
        captured = token;
        heldToTheEnd = false;
        button->setOnTap([button, token = std::move(token), deletes] {
            if (deletes)
                delete button;
            else
                button->setOnTap([] {});
            heldToTheEnd = !captured.expired();
        });
        // On the deleting pass the button pointer dangles once this returns, so the checks below
        // touch nothing but the statics.
        button->click();
        EXPECT_TRUE(heldToTheEnd);
        EXPECT_TRUE(captured.expired()) << "the callback is let go of once it is done";
    }
}

} // namespace
} // namespace ivra::kit::test
