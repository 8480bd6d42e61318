/*
 * Fills two route widgets with a flashcard player each and turns route parameters into its input.
 * The set's text comes from the query or, for the saved set, from a record that the resolver
 * supplies; the two routes also differ in what closing does.
 */
#include "flashcard_routes.h"

#include "study_params.h"

#include <study_sets/ui/flashcard_player.h>

#include <backend/records/flashcards_record.h>
#include <shell/router/app_router.h>
#include <shell/router/router_navigation.h>

#include <ui/navigation/router.h>

#include <QVBoxLayout>

namespace ivra::study {

namespace {

// Called from the member initialisers. The shell's QWidget base is already built there, so it can
// serve as parent and take a layout.
IvraFlashcardPlayer *hostPlayer(
    QWidget *shell, StudyServices services, QString text, QStringList qAs, std::function<void()> onClose)
{
    auto *player = new IvraFlashcardPlayer(
        shell, services, { .text = std::move(text), .qAs = std::move(qAs), .onClose = std::move(onClose) });
    auto *layout = new QVBoxLayout(shell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(player);
    return player;
}

QString backendText(const shell::FFParameters &params)
{
    // A text in the query wins, and the record is then not looked at. Without either, the player
    // gets a null string.
    if (const std::optional<QString> text = textParam(params, QStringLiteral("fullCardsDetails")))
        return *text;
    const shell::ParamValue ref = params.getParam(
        QStringLiteral("ref"), base::ParamType::Document, false, { backend::FlashcardsRecord::kCollection.toString() });
    const std::optional<backend::FlashcardsRecord> record = ref.record<backend::FlashcardsRecord>();
    return record ? record->fullCardDetails() : QString();
}

} // namespace

Flashcard1Widget::Flashcard1Widget(const shell::FFParameters &params, StudyServices services)
    : m_player(hostPlayer(this, services, textParam(params, QStringLiteral("fullCardsDetails")).value_or(QString()),
        textListParam(params, QStringLiteral("qAs")), [this] {
            if (ui::Router *router = shell::routerFor(this))
                router->goNamed(QStringLiteral("quizzpage2"));
        }))
{
}

FlashcardBackendWidget::FlashcardBackendWidget(const shell::FFParameters &params, StudyServices services)
    : m_player(hostPlayer(this, services, backendText(params), textListParam(params, QStringLiteral("qAs")),
        [this] { shell::safePop(this); }))
{
}

shell::ParamResolvers FlashcardBackendWidget::resolvers(firebase::Firestore &store)
{
    // The key and the collection must match those backendText() asks for, or the record would not
    // be found there.
    return { { QStringLiteral("ref"),
        shell::resolveDoc<backend::FlashcardsRecord>(
            store, { backend::FlashcardsRecord::kCollection.toString() }, &backend::FlashcardsRecord::fromSnapshot) } };
}

} // namespace ivra::study
