#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/sheets/confirm.h>
#include <ui_kit/sheets/count_picker.h>
#include <ui_kit/sheets/dialog_frame.h>
#include <ui_kit/sheets/edit_sheet.h>
#include <ui_kit/sheets/ghost_button.h>
#include <ui_kit/sheets/sheet_section.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/sheets/sheet_texts.h>
#include <ui_kit/sheets/sheet_tile.h>

#include <i18n/localizations.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/overlay/dialogs.h>
#include <ui/overlay/messenger.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>

#include <core/clock.h>

#include "ui/navigation/ui_test_support.h"

#include <QLabel>

#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

using ivra::test::collect;
using ui::test::advance;
using ui::test::settle;

// The click goes straight to the widget, whatever lies over it, and settle() lets the work it
// queued run before the caller checks anything.
void tap(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

// How many labels in root (root included) show text.
qsizetype labelsShowing(const QWidget *root, const QString &text)
{
    // findChildren() looks only below root, so a root that is itself a label is added by hand. The
    // cast is there for the list's element type; nothing is changed through it.
    auto labels = root->findChildren<QLabel *>();
    if (auto *self = qobject_cast<const QLabel *>(root))
        labels.append(const_cast<QLabel *>(self));
    // Compares the text alone, so a label that is hidden counts as well.
    return std::count_if(labels.begin(), labels.end(), [&](const QLabel *l) { return l->text() == text; });
}

bool showsText(const QWidget *root, const QString &text)
{
    return labelsShowing(root, text) > 0;
}

class SheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        navigator = ui::test::showNavigator(window);
        home = new QLabel(QStringLiteral("home"));
        // Gives the navigator a first route, so that there is a page under the dialogs and sheets
        // and a widget to open them from.
        navigator->pushRoute(home, {});
    }
    void TearDown() override
    {
        // The sheets' results reach their waiters while the fixture that keeps them still exists.
        delete navigator;
        settle();
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
    }

    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    // Declared before the messenger, which takes its address, and therefore destroyed after it.
    ui::test::TestWindow window;
    ui::Messenger messenger { &window };
    ui::Navigator *navigator = nullptr;
    QWidget *home = nullptr;
};

TEST(DialogFrameTest, WidthFollowsTheScreen)
{
    // Below 520 the limit is the screen less 28, 14 on each side: 390 - 28 = 362. From 520 on it
    // is a flat 480, so it drops from 491 to 480 at that step.
    EXPECT_EQ(IvraDialogFrame::widthLimit(390), 362);
    EXPECT_EQ(IvraDialogFrame::widthLimit(519), 491);
    EXPECT_EQ(IvraDialogFrame::widthLimit(520), 480);
    EXPECT_EQ(IvraDialogFrame::widthLimit(1024), 480);
}

TEST_F(SheetsTest, ConfirmIsTrueOnlyForTheConfirmButton)
{
    struct Case {
        const char *name;
        std::function<void(IvraDialogFrame *dialog)> answer;
        bool expected;
    };
    // Each answer gets the open dialog and ends it in its own way. The dialog's parent is the
    // barrier, and (2, 2) is a corner of it well away from the centred box.
    const Case cases[] = {
        { "confirm", [](IvraDialogFrame *d) { tap(d->findChild<IvraGlowButton *>()); }, true },
        { "cancel", [](IvraDialogFrame *d) { tap(d->findChild<IvraGhostButton *>()); }, false },
        { "tap outside",
            [](IvraDialogFrame *d) { QTest::mouseClick(d->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2)); }, false },
        // The layer paints the frame's shadow over the barrier there.
        { "tap in the shadow",
            [](IvraDialogFrame *d) {
                // Sent to the window instead of a widget, so Qt picks the receiver by position as
                // for a real press. The point is 12 px below the box; a click sent to the dialog
                // itself would not show who gets it.
                QTest::mouseClick(d->window()->windowHandle(), Qt::LeftButton, {},
                    d->mapTo(d->window(), QPoint(d->width() / 2, d->height() + 12)));
            },
            false },
        { "back gesture", [](IvraDialogFrame *d) { QTest::keyClick(d, Qt::Key_Escape); }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts empty, which is not equal to false, so a dialog that never answers fails the
        // cases that expect false too.
        std::optional<bool> answer;
        collect(ivraConfirm(home,
                    { .title = QStringLiteral("Delete?"),
                        .message = QStringLiteral("Gone for good."),
                        .icon = icons::round::kDeleteOutline,
                        .confirmLabel = QStringLiteral("Delete"),
                        .danger = true,
                        .haptics = nullptr }),
            &answer);
        // Lets the opening animation finish, so that the size and position checked below are
        // final.
        advance(*clock, 400);
        auto *dialog = navigator->currentRoute()->page()->findChild<IvraDialogFrame *>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->width(), 400 - 28) << "narrow screens leave 14 px on each side";
        const QPoint off
            = dialog->mapTo(dialog->parentWidget(), dialog->rect().center()) - dialog->parentWidget()->rect().center();
        // One pixel is allowed because the centre of an even size falls between two pixels and
        // gets rounded.
        EXPECT_LE(off.manhattanLength(), 1) << "the box is centred";
        // No cancel label was given, so this is the default one.
        EXPECT_EQ(dialog->findChild<IvraGhostButton *>()->label(), QStringLiteral("Cancel"));
        c.answer(dialog);
        settle();
        EXPECT_EQ(answer, c.expected);
        // The closing animation has to end before the next round opens its dialog over the same
        // page.
        advance(*clock, 400);
    }
}

TEST_F(SheetsTest, APressInTheShadowOfAWrappedDialogReachesTheBarrier)
{
    // The frame is not the route's page here but a child of it, so finding the shadow cannot rely
    // on the page being an IvraDialogFrame.
    ui::Route *route = ui::openDialog(home, [] {
        auto *wrapper = new QWidget;
        auto *layout = new QVBoxLayout(wrapper);
        // With no margins the wrapper ends where the frame does, so the shadow lies outside both.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new IvraDialogFrame(wrapper, { .title = QStringLiteral("Goal"), .haptics = nullptr }));
        return wrapper;
    });
    advance(*clock, 400);
    auto *dialog = route->page()->findChild<IvraDialogFrame *>();
    ASSERT_NE(dialog, nullptr);
    QWindow *window = dialog->window()->windowHandle();
    // Tried first, while the dialog is open: a press on the box must not reach the barrier, or the
    // second press would prove nothing.
    QTest::mouseClick(window, Qt::LeftButton, {}, dialog->mapTo(dialog->window(), dialog->rect().center()));
    settle();
    EXPECT_EQ(navigator->currentRoute(), route) << "a press on the box is the dialog's";
    // 12 px above the box, in the shadow again.
    QTest::mouseClick(window, Qt::LeftButton, {}, dialog->mapTo(dialog->window(), QPoint(dialog->width() / 2, -12)));
    settle();
    // Compares the two pointers and nothing more; the closed route may be deleted already and must
    // not be read.
    EXPECT_NE(navigator->currentRoute(), route);
}

TEST_F(SheetsTest, CountPickerStaysWithinItsBoundsAndReportsWholeNumbers)
{
    std::vector<double> reported;
    IvraCountPicker picker(&window,
        { .value = 1,
            .minimum = 1,
            .maximum = 3,
            .onChanged = [&](double v) { reported.push_back(v); },
            .label = QStringLiteral("cards"),
            .haptics = &device->haptics() });
    picker.show();
    // The buttons' opacity is animated, so it is read once the fade is over.
    advance(*clock, 200);
    // The value sits at the minimum, so minus is faded to 0.35 and plus is full; at the maximum it
    // is the other way round.
    EXPECT_DOUBLE_EQ(picker.minusOpacity(), 0.35);
    EXPECT_DOUBLE_EQ(picker.plusOpacity(), 1.0);
    tap(picker.minusButton());
    EXPECT_TRUE(reported.empty()) << "a disabled button ignores taps";

    tap(picker.plusButton());
    EXPECT_EQ(reported, std::vector<double> { 2 });
    picker.setValue(3);
    advance(*clock, 200);
    EXPECT_DOUBLE_EQ(picker.plusOpacity(), 0.35);
    EXPECT_DOUBLE_EQ(picker.minusOpacity(), 1.0);

    // Drops the earlier reports, so that the slider's single report can be checked exactly.
    reported.clear();
    device->fakeHaptics().clear();
    // Jumps from 3 to 1 in one go: one report with the final value and one haptic, with nothing
    // for the 2 in between.
    picker.slider()->setValue(1);
    EXPECT_EQ(reported, std::vector<double> { 1 });
    EXPECT_EQ(device->fakeHaptics().calls(), std::vector<ui::HapticKind> { ui::HapticKind::SelectionClick });

    picker.setValue(7);
    EXPECT_DOUBLE_EQ(picker.shownValue(), 3) << "a value past the maximum shows the maximum";
}

// A wheel turned over the picker while scrolling its sheet is left to the sheet (an ignored wheel
// event goes on to the widgets under it); the count moves by the wheel only once the slider has
// the focus.
TEST_F(SheetsTest, CountPickerTakesTheWheelOnlyWhenFocused)
{
    IvraCountPicker picker(&window,
        { .value = 20, .minimum = 5, .maximum = 100, .label = QStringLiteral("questions"), .haptics = nullptr });
    picker.show();
    // A widget gets the keyboard focus only in an active window, so setFocus() further down would
    // have no effect without this.
    QApplication::setActiveWindow(&window);
    settle();
    QSlider *slider = picker.slider();
    slider->clearFocus(); // an activated window hands its first control the focus
    const auto turn = [slider] {
        const QPointF at = QRectF(slider->rect()).center();
        // An angle of -120 is one notch of an ordinary wheel. A new event counts as accepted, so
        // the slider has to refuse it explicitly for the first turn to return false.
        QWheelEvent wheel(
            at, slider->mapToGlobal(at), {}, { 0, -120 }, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // event() is protected in QSlider but public in QObject, hence the cast; the call is
        // virtual and still runs the slider's own code.
        static_cast<QObject *>(slider)->event(&wheel);
        return wheel.isAccepted();
    };

    EXPECT_FALSE(turn()) << "not focused: the wheel goes on to the sheet";
    EXPECT_EQ(slider->value(), 20) << "and the count stays";

    slider->setFocus();
    EXPECT_TRUE(turn());
    // Only asks that the count moved, so the size of a wheel step can change without breaking
    // this.
    EXPECT_NE(slider->value(), 20) << "focused: the wheel moves the count";
}

// The slider's gold fill runs from its start edge to the handle: a low count shows little gold, on
// the right in a right-to-left picker, whose plus moves the handle left.
TEST_F(SheetsTest, CountPickerFillsFromTheSlidersStartEdge)
{
    // built is the direction while the picker is constructed, shown the one it is drawn in. The
    // rows where they differ catch a fill that is set up once and not turned later.
    struct Case {
        const char *name;
        Qt::LayoutDirection built;
        Qt::LayoutDirection shown;
    };
    const Case cases[] = {
        { "left to right", Qt::LeftToRight, Qt::LeftToRight },
        { "right to left", Qt::RightToLeft, Qt::RightToLeft },
        { "turned right to left once built", Qt::LeftToRight, Qt::RightToLeft },
        { "turned left to right once built", Qt::RightToLeft, Qt::LeftToRight },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host(&window);
        // Set on the host, from which the picker inherits it, as it would from the page around it.
        host.setLayoutDirection(c.built);
        // 20 is (20 - 5) / (100 - 5), about 16 % of the way, so the handle stays near the start
        // edge and the far end must be unfilled.
        IvraCountPicker picker(&host,
            { .value = 20, .minimum = 5, .maximum = 100, .label = QStringLiteral("questions"), .haptics = nullptr });
        picker.resize(360, picker.sizeHint().height());
        host.show();
        host.setLayoutDirection(c.shown);
        settle();
        const QImage shot = picker.grab().toImage();
        const QRect groove = picker.slider()->geometry();
        const int y = groove.center().y();
        // Samples 12 px inside each end of the slider at mid-height, clear of its outer edge but
        // still on the groove.
        const QString left = shot.pixelColor(groove.left() + 12, y).name(QColor::HexArgb);
        const QString right = shot.pixelColor(groove.right() - 12, y).name(QColor::HexArgb);
        const QString gold = sheets::kAccent.name(QColor::HexArgb);
        const bool rtl = c.shown == Qt::RightToLeft;
        EXPECT_EQ(rtl ? right : left, gold) << "the start edge is filled";
        EXPECT_NE(rtl ? left : right, gold) << "the far end is not";
    }
}

TEST_F(SheetsTest, SectionTitlesAreCapitalisedExceptInArabic)
{
    IvraSheetSection english(&window, QStringLiteral("Level"), new QWidget);
    EXPECT_EQ(english.shownTitle(), QStringLiteral("LEVEL"));
    // The English section was built and checked before this, so the switch touches the second one
    // alone.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    const QString arabicTitle = QString::fromUtf16(u"المستوى");
    IvraSheetSection arabic(&window, arabicTitle, new QWidget);
    // Arabic script has no capitals, so the title has to come back exactly as given.
    EXPECT_EQ(arabic.shownTitle(), arabicTitle);
}

class EditSheetTest : public SheetsTest {
protected:
    // Opens the options sheet of an item in a bottom sheet; the actions answer after answerMs.
    IvraEditSheet *open(const QString &name)
    {
        IvraEditSheet::Options options { .name = name, .haptics = nullptr };
        options.controller = &controller;
        options.onRename = [this](QString text) { return answer(&renames, text); };
        options.onDelete = [this] { return answer(&deletes, QString()); };
        options.icon = icons::round::kDeleteOutline;
        options.accent = QColor::fromRgba(0xFFFF7AB6);
        // The builder holds its own copy of the options, so it does not depend on this function's
        // locals. closed is filled when the route ends.
        collect(ui::showModalBottomSheet(home, [options] { return new IvraEditSheet(nullptr, options); }), &closed);
        // Waits for the sheet's opening animation before the test touches it.
        advance(*clock, 300);
        return navigator->currentRoute()->page()->findChild<IvraEditSheet *>();
    }

    // Notes the call before waiting, so a test can see that an action has started while the sheet
    // is still busy. The text is taken by value because it has to survive the suspension. fail is
    // read after the wait, so its value at answering time decides the result.
    QCoro::Task<Result<void>> answer(QStringList *calls, QString text)
    {
        calls->append(text);
        co_await delay(answerMs);
        if (fail)
            co_return Error { QStringLiteral("unavailable"), {}, {} };
        co_return Result<void>();
    }

    ValueNotifier<QString> controller;
    QStringList renames;
    QStringList deletes;
    bool fail = false;
    // Shorter than the sheet's patience by default, so the sheet is still there when the answer
    // comes. A test that raises it above kPatienceMs sees the sheet close first.
    int answerMs = 500;
    std::optional<Value> closed;
};

TEST_F(EditSheetTest, RenamePrefillsOnceAndKeepsEdits)
{
    // The spaces around the name are expected to be gone from both the title and the field.
    IvraEditSheet *sheet = open(QStringLiteral("  Biology  "));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), QStringLiteral("Biology"));
    EXPECT_EQ(sheet->mode(), IvraEditSheet::Mode::Menu);

    // The first tile of the menu is the one that renames.
    tap(sheet->findChildren<IvraSheetTile *>().value(0));
    EXPECT_EQ(sheet->mode(), IvraEditSheet::Mode::Rename);
    EXPECT_EQ(sheet->field()->text(), QStringLiteral("Biology"));
    sheet->field()->lineEdit()->setText(QStringLiteral("Bio 101"));
    // Cancel goes back to the menu inside the same sheet and does not close it.
    tap(sheet->cancelButton());
    EXPECT_EQ(sheet->mode(), IvraEditSheet::Mode::Menu);
    sheet->openRename();
    EXPECT_EQ(sheet->field()->text(), QStringLiteral("Bio 101")) << "the edited text is kept";
}

TEST_F(EditSheetTest, BlankNameKeepsSaveDisabled)
{
    IvraEditSheet *sheet = open(QStringLiteral("Notes"));
    sheet->openRename();
    sheet->field()->lineEdit()->setText(QStringLiteral("   "));
    EXPECT_FALSE(sheet->primaryButton()->isEnabled());
    // Return in the field is a second way to save and bypasses the disabled button, so it needs
    // its own check.
    QTest::keyClick(sheet->field()->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(sheet->isBusy());
    EXPECT_TRUE(renames.isEmpty());
}

TEST_F(EditSheetTest, EmptyNameShowsOptionsAndPlainQuestion)
{
    IvraEditSheet *sheet = open(QString());
    EXPECT_EQ(sheet->title(), QStringLiteral("Options"));
    // The title already shows this text, so a count of 2 would mean that a subtitle repeats it.
    EXPECT_EQ(labelsShowing(sheet, QStringLiteral("Options")), 1) << "no subtitle under the title";
    sheet->openConfirm();
    EXPECT_TRUE(showsText(sheet, QStringLiteral("Delete this?")));
}

TEST_F(EditSheetTest, BusyActionRunsOnceAndSuccessClosesTheSheet)
{
    IvraEditSheet *sheet = open(QStringLiteral("Lecture 3"));
    sheet->openConfirm();
    EXPECT_TRUE(showsText(sheet, QString::fromUtf16(u"Delete “Lecture 3”?")));
    tap(sheet->primaryButton());
    EXPECT_TRUE(sheet->isBusy());
    EXPECT_TRUE(sheet->primaryButton()->isLoading());
    // While the answer is pending, tries to go back and then to delete again. remove() is called
    // directly, so the sheet's own guard is tested and not just the button's disabled state.
    tap(sheet->cancelButton());
    (void)sheet->remove();
    settle();
    EXPECT_EQ(deletes.size(), 1) << "a second tap while busy does nothing";
    EXPECT_EQ(sheet->mode(), IvraEditSheet::Mode::ConfirmDelete) << "cancel is disabled while busy";

    // The sheet deletes itself along with its route, so from here on it is watched through a
    // pointer that turns null and is no longer used directly.
    QPointer<IvraEditSheet> guard(sheet);
    advance(*clock, 1000);
    EXPECT_TRUE(closed.has_value()) << "the sheet's route closed";
    // The result arrives when the route closes, but the sheet lives on until its closing animation
    // has run.
    advance(*clock, 300);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(EditSheetTest, FailureKeepsTheSheetAndToasts)
{
    fail = true;
    IvraEditSheet *sheet = open(QStringLiteral("Lecture 3"));
    sheet->openRename();
    sheet->field()->lineEdit()->setText(QStringLiteral("Lecture three"));
    tap(sheet->primaryButton());
    advance(*clock, 1000);
    // The service was asked once, with the edited name.
    EXPECT_EQ(renames, QStringList { QStringLiteral("Lecture three") });
    EXPECT_FALSE(sheet->isBusy());
    // The form stays open, so the typed name is not lost and can be sent again.
    EXPECT_EQ(sheet->mode(), IvraEditSheet::Mode::Rename);
    EXPECT_FALSE(closed.has_value());
    ASSERT_NE(messenger.currentSnackBar(), nullptr);
    EXPECT_TRUE(showsText(messenger.currentSnackBar(), sheets::_x(QStringLiteral("failed"))));
}

TEST_F(EditSheetTest, AnActionTheServiceHoldsClosesTheSheetAndAFailureIsToldLater)
{
    // A write queued for an unreachable service: done for the student, never a long spinner.
    answerMs = 5000;
    for (const bool failsLater : { false, true }) {
        SCOPED_TRACE(failsLater ? "refused later" : "lands later");
        fail = failsLater;
        closed.reset();
        // A toast still on screen from earlier would break the check for null below, so it is
        // hidden and given a second to leave.
        messenger.hideCurrentSnackBar();
        advance(*clock, 1000);
        IvraEditSheet *sheet = open(QStringLiteral("Lecture 3"));
        sheet->openRename();
        sheet->field()->lineEdit()->setText(QStringLiteral("Lecture three"));
        tap(sheet->primaryButton());
        // Stops 100 ms before the limit; the next step lands exactly on it, so the two checks pin
        // kPatienceMs from both sides.
        advance(*clock, IvraEditSheet::kPatienceMs - 100);
        EXPECT_FALSE(closed.has_value()) << "a prompt answer is waited for";
        advance(*clock, 100);
        EXPECT_TRUE(closed.has_value()) << "closed once out of patience";
        // The outcome is still unknown here, so closing must not show an error yet.
        EXPECT_EQ(messenger.currentSnackBar(), nullptr);
        // The patience already spent counts towards the 5000 ms, so this goes past the moment the
        // late answer arrives.
        advance(*clock, answerMs);
        const QWidget *toast = messenger.currentSnackBar();
        // Only a refusal is told afterwards; a late success stays silent.
        EXPECT_EQ(toast != nullptr, failsLater);
        if (toast) {
            EXPECT_TRUE(showsText(toast, sheets::_x(QStringLiteral("failed"))));
        }
    }
}

} // namespace
} // namespace ivra::kit
