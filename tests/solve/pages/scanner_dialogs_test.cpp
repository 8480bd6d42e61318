/*
 * Opens the scanner's three dialogs over the cropper page and checks that each shows its text,
 * closes with its button and gives one haptic tap. One template method does the work for each
 * dialog, taking the dialog's widget type and the function that opens it.
 */
#include "pages_env.h"

#include <solve/pages/cropalertdraft_widget.h>
#include <solve/pages/cropper_widget.h>
#include <solve/pages/expainer_widget.h>
#include <solve/pages/ivraaimodels_widget.h>
#include <solve/pages/scanner_dialogs.h>
#include <ui_kit/kit/glow_button.h>

#include <ui/device/fake_haptics.h>

namespace ivra::solve::test {
namespace {

// Sets the flag once the dialog's task has finished. A QCoro task starts at once and keeps running
// when its handle is dropped, so the caller can ignore the result, but done must outlive the
// dialog.
QCoro::Task<> markWhenDone(QCoro::Task<> dialog, bool *done)
{
    co_await std::move(dialog);
    *done = true;
}

class ScannerDialogsTest : public PagesTest {
protected:
    // Opens the dialog, finds shownText in it and closes it with its button, whose tap the
    // haptics it was given feels.
    template <typename W>
    void opensAndClosesWithItsButton(QCoro::Task<> (*opener)(QWidget *, ui::Haptics *), const QString &shownText)
    {
        bool closed = false;
        ui::FakeHaptics haptics;
        markWhenDone(opener(page<CropperWidget>(), &haptics), &closed);
        ui::test::settle();
        W *dialog = window.findChild<W *>();
        ASSERT_TRUE(dialog);
        QStringList texts;
        for (const QLabel *label : dialog->template findChildren<QLabel *>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(shownText)) << texts.join(" | ").toStdString();
        auto *button = dialog->template findChild<kit::IvraGlowButton *>();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->label(), "Got it");
        click(button);
        // Comparing the whole list means that a second tap or another kind of haptic fails too.
        EXPECT_EQ(haptics.calls(), std::vector { ui::HapticKind::LightImpact });
        ui::test::advance(env.clock(), 400);
        EXPECT_TRUE(closed);
        // The dialog must be destroyed as well as finished.
        EXPECT_FALSE(window.findChild<W *>());
    }
};

TEST_F(ScannerDialogsTest, EachDialogShowsItsTextsAndClosesWithItsButton)
{
    open("/cropper");
    opensAndClosesWithItsButton<IvraaimodelsWidget>(&showModelsDialog, "Ivra-ReviDodiv");
    opensAndClosesWithItsButton<CropalertdraftWidget>(&showCropTipsDialog, "One question at a time");
    opensAndClosesWithItsButton<ExpainerWidget>(&showExplainerDialog, "How Snap & Solve works");
}

} // namespace
} // namespace ivra::solve::test
