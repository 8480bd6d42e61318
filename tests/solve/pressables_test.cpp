/*
 * Feeds the solve feature's tappable widgets into the shared PressableTest suite. Each case has a
 * name, a factory that builds the widget in the given window and wires the suite's onTap to it,
 * the text expected of it and, for some, a haptic kind. A factory returns the widget to be
 * pressed, which may be a child of the one it places. Callbacks that are not under test are empty
 * lambdas, so only the intended target can report a tap.
 */
#include "ui_kit/kit/pressable_suite.h"

#include <solve/api/pick_translation.h>
#include <solve/saved/solution_card.h>
#include <solve/scanner/scanner_model_chips.h>
#include <solve/scanner/scanner_shutter_row.h>
#include <solve/scanner/scanner_typed_card.h>
#include <solve/screens/solve_widgets.h>
#include <ui_kit/sheets/ghost_button.h>

#include <ui/text/icons.h>

namespace ivra::kit::test {
namespace {

using ui::HapticKind;

// Sizes and shows the widget, then hands it back so that a factory can build, place and return in
// one expression.
QWidget *place(QWidget *owner, QSize size)
{
    owner->setGeometry(QRect(QPoint(10, 60), size));
    owner->show();
    return owner;
}

// Builds the card shared by the card case and the chip case. The 42 seconds are what give it a
// time chip, whose expected text is "Solved in 42s". Only the width is chosen here, as the card
// already has its height after construction.
solve::SolutionCard *timedCard(QWidget *window, std::function<void()> onOpen, std::function<void()> onTime)
{
    const solve::IvraSolutionItem item { .heading = QStringLiteral("Motion"),
        .subject = QStringLiteral("Physics"),
        .preview = QStringLiteral("A car speeds up from rest."),
        .dateLabel = QStringLiteral("Today"),
        .solvedInSeconds = 42 };
    auto *card = new solve::SolutionCard(window, item, 0, std::move(onOpen), std::move(onTime), installedHaptics());
    place(card, { 300, card->height() });
    return card;
}

const PressableCase kSolveCases[] = {
    { "GhostButton",
        [](QWidget *window, std::function<void()> onTap) {
            return place(new solve::SolveGhostButton(
                             window, icons::round::kQuiz, QStringLiteral("Keep practising"), std::move(onTap)),
                { 300, 54 });
        },
        QStringLiteral("Keep practising"), std::nullopt },
    { "NavyButton",
        [](QWidget *window, std::function<void()> onTap) {
            return place(
                new solve::SolveNavyButton(window, QStringLiteral("See all steps"), std::move(onTap)), { 300, 50 });
        },
        QStringLiteral("See all steps"), std::nullopt },
    { "CopyButton",
        [](QWidget *window, std::function<void()> onTap) {
            QWidget *copy = solve::copyButton(window, std::move(onTap));
            // The button keeps its preferred size, where most other cases are given a fixed one.
            return place(copy, copy->sizeHint());
        },
        QStringLiteral("Copy"), std::nullopt },
    { "TranslatedPillClose",
        [](QWidget *window, std::function<void()> onTap) {
            QWidget *pill = solve::translatedPill(window, QStringLiteral("French"), std::move(onTap));
            place(pill, { 300, pill->sizeHint().height() });
            // The pill is placed and shown as a whole, but the press goes to its child named
            // "original", the part that carries the callback.
            return pill->findChild<QWidget *>(QStringLiteral("original"));
        },
        QStringLiteral("Show original"), std::nullopt },
    { "ScannerSideButton",
        [](QWidget *window, std::function<void()> onTap) {
            return place(new solve::ScannerSideButton(
                             window, icons::outlined::kPhotoLibrary, QStringLiteral("Gallery"), std::move(onTap)),
                { 72, 72 });
        },
        QStringLiteral("Gallery"), std::nullopt },
    { "ScannerShutter",
        [](QWidget *window, std::function<void()> onTap) {
            return place(new solve::ScannerShutterButton(window, std::move(onTap)), { 82, 82 });
        },
        QStringLiteral("photo camera"), std::nullopt },
    { "ScannerModelChip",
        [](QWidget *window, std::function<void()> onTap) {
            return place(new solve::ScannerModelChip(
                             window, QStringLiteral("Ivra-Turbo"), QStringLiteral("Fast"), std::move(onTap)),
                { 150, 54 });
        },
        QStringLiteral("Ivra-Turbo, Fast"), std::nullopt },
    { "SolutionCard",
        [](QWidget *window, std::function<void()> onTap) -> QWidget * {
            // onTap takes the opening slot and the time slot does nothing, so a press that went to
            // the chip would not be counted.
            return timedCard(window, std::move(onTap), [] {});
        },
        QStringLiteral("Motion"), HapticKind::LightImpact },
    { "SolutionTimeChip",
        [](QWidget *window, std::function<void()> onTap) {
            // The slots are swapped here: the card's own callback is empty and onTap belongs to
            // the chip. The whole card is still built and placed, because the chip lives inside
            // it.
            return timedCard(
                window, [] {}, std::move(onTap))
                ->timeChip();
        },
        QStringLiteral("Solved in 42s"), std::nullopt },
    { "TranslationChip",
        [](QWidget *window, std::function<void()> onTap) {
            auto *sheet = new solve::IvraTranslationSheet(window, false, installedHaptics());
            place(sheet, { 380, sheet->sizeHint().height() });
            // The first chip is the one expected to read "English", so this case depends on the
            // order of the sheet's languages.
            QWidget *chip = sheet->chips().value(0);
            // Its own action closes the sheet's route, and there is none here.
            QObject::connect(qobject_cast<QAbstractButton *>(chip), &QAbstractButton::clicked, chip, std::move(onTap));
            return chip;
        },
        QStringLiteral("English"), HapticKind::SelectionClick },
    { "ScannerTypedCardCancel",
        [](QWidget *window, std::function<void()> onTap) -> QWidget * {
            // The first callback is the cancel action and the second stays empty. This constructor
            // takes the haptics by reference, hence the dereference.
            auto *card = new solve::ScannerTypedCard(window, *installedHaptics(), std::move(onTap), [] {});
            place(card, { 360, card->sizeHint().height() });
            // The button is found by type alone, so the card's first ghost button has to be the
            // cancel button.
            return card->findChild<IvraGhostButton *>();
        },
        QStringLiteral("Cancel"), HapticKind::LightImpact },
};

// The cases are read while the program's statics are set up, in order of definition within a file,
// so the array has to stand above this line.
INSTANTIATE_TEST_SUITE_P(Solve, PressableTest, ::testing::ValuesIn(kSolveCases), pressableCaseName);

} // namespace
} // namespace ivra::kit::test
