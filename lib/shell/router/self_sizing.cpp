#include "self_sizing.h"

#include "sign_in_switch.h"

#include <QMetaObject>
#include <QSet>
#include <QString>
#include <QWidget>

namespace ivra::shell {

namespace {

const QSet<QString> &selfSizingClasses()
{
    static const QSet<QString> names {
        QStringLiteral("NavBarPage"),
        QStringLiteral("IvraOnboardingWidget"),
        QStringLiteral("IvraAuthPage"),
        QStringLiteral("Flashcard1Widget"),
        QStringLiteral("FlashcardBackendWidget"),
        QStringLiteral("Quiz1Widget"),
        QStringLiteral("Quiz1BackendWidget"),
        QStringLiteral("IvraLiveStudyPage"),
        QStringLiteral("IvraChatPage"),
        QStringLiteral("Soltiionpage2Widget"),
        QStringLiteral("Soltiionpage2CopyWidget"),
        QStringLiteral("DetailedWidget"),
        QStringLiteral("DetailedCopyWidget"),
        QStringLiteral("DetailedquizWidget"),
        QStringLiteral("QuizWidget"),
        QStringLiteral("LoadingPageCopyWidget"),
        QStringLiteral("TransitionpageWidget"),
        QStringLiteral("LoadingPageQuizziesWidget"),
        QStringLiteral("LoadingPageFlashcardsWidget"),
        QStringLiteral("QuizzpageWidget"),
        QStringLiteral("RecordinglistWidget"),
        QStringLiteral("PostqiuzWidget"),
        QStringLiteral("SummaryAudioDraftWidget"),
        QStringLiteral("AccountsettingWidget"),
    };
    return names;
}

} // namespace

bool isSelfSizingPage(const QWidget *page)
{
    if (!page)
        return false;
    // The switch of "/" only ever holds the tab shell or the signed-out start page, which both
    // size themselves.
    if (qobject_cast<const SignInSwitch *>(page))
        return true;
    const QString className = QString::fromLatin1(page->metaObject()->className());
    return selfSizingClasses().contains(className.section(QStringLiteral("::"), -1));
}

} // namespace ivra::shell
