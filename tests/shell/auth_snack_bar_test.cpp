/*
 * Checks that a notice made for a page replaces the snack bar on screen instead of queueing, and
 * still works after that page is deleted.
 */
#include <shell/auth/auth_snack_bar.h>

#include <ui/overlay/messenger.h>

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace ivra::shell {
namespace {

QString shownOn(const ui::Messenger &messenger)
{
    // The cast gives null both for no snack bar and for one that is not a QLabel; either reads as
    // empty text.
    const auto *label = qobject_cast<QLabel *>(messenger.currentSnackBar());
    return label ? label->text() : QString();
}

TEST(AuthSnackBarTest, ALaterFailureReplacesTheOneOnScreenAtOnce)
{
    QWidget window;
    auto *messenger = new ui::Messenger(&window);
    auto *page = new QWidget(&window);
    const backend::AuthNotice notice = authSnackBar(page);
    notice(QStringLiteral("Error: first"));
    notice(QStringLiteral("Error: second"));
    EXPECT_EQ(shownOn(*messenger), "Error: second");

    delete page;
    notice(QStringLiteral("Error: after the page closed"));
    EXPECT_EQ(shownOn(*ui::Messenger::global()), "Error: after the page closed") << "the app's messenger shows it";
}

} // namespace
} // namespace ivra::shell
