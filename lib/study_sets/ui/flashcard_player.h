#pragma once

#include "player_rebuild.h"
#include <study_sets/flashcard_session.h>
#include <study_sets/study_services.h>
#include <study_sets/translations.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace ivra {
class Timer;
}

namespace ivra::ui {
class CrossFadeSwitcher;
}

namespace ivra::kit {
class IvraBackdrop;
class HeldShadows;
class ShadowHolder;
} // namespace ivra::kit

namespace ivra::study {

class CardStat;
class FlipCard;

// The flashcard player: a card that turns over in 3-D, "Still learning" / "Got it" marks, the
// study clock, the progress of every card, a completion view, the set's key concepts and
// highlights, translation of the current card, the set as PDF and the tutor about the set.
// Nothing of a run is saved.
//
// Hosts: the routes "Flashcard1" and "FlashcardBackend" build it with fixed values. The
// live-generation page hosts it in live mode: it builds the player with Options { .text = the
// document's "fullCardDetails", .onClose, .target = the expected count when above 0, .done =
// status is "done" } and calls setLiveValues() on every change of the generation document. While
// live, the progress shows the target, moving past the last written card waits, and the player
// moves on by itself when that card arrives (or finishes when the server does).
class IvraFlashcardPlayer final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString text; // the set's generated text
        QStringList qAs; // the cards as "Q:[question] A:{answer}"; empty: read from text
        std::function<void()> onClose;
        std::optional<int> target; // live mode: how many cards the server will write
        bool done = true; // live mode: the server has finished
    };

    IvraFlashcardPlayer(QWidget *parent, StudyServices services, Options options);

    // The live entry: new values from the generation document.
    void setLiveValues(QString text, QStringList qAs, std::optional<int> target, bool done);

    [[nodiscard]] const IvraFlashcardSession &session() const { return m_session; }
    [[nodiscard]] QString title() const;
    // The study clock as shown ("01:05").
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] bool isTranslating() const { return m_translations.busy(); }
    [[nodiscard]] bool showsTranslation() const { return m_translations.shown(); }
    // The card on screen, translated when switched on and stored.
    [[nodiscard]] StudyCard shownCard() const;
    // The card on screen; null in the completion view.
    [[nodiscard]] FlipCard *card() const;

    void go(int card);
    void mark(bool known);
    void flip();
    void restart();
    void swipe(double velocity);
    QCoro::Task<> toggleTranslation();
    void askAI();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void afterGo(IvraFlashcardSession::Go outcome);
    void finishedSet();
    void refresh();
    void buildChrome();
    [[nodiscard]] QWidget *buildHeader();
    [[nodiscard]] QWidget *pdfButton(QWidget *parent);
    // A child of parent, for its layout.
    // parent paints the shadows of what the stage shows.
    [[nodiscard]] QWidget *buildStage(kit::ShadowHolder *parent);
    [[nodiscard]] QWidget *buildControls();
    [[nodiscard]] QWidget *buildCompletion(QWidget *parent, kit::HeldShadows &holder);
    // Its cards, children of parent, for its layout.
    [[nodiscard]] QList<QLayoutItem *> buildSummary(kit::ShadowHolder *parent);
    void showCard();

    StudyServices m_services;
    IvraFlashcardSession m_session;
    std::function<void()> m_onClose;
    qint64 m_clockStartMs;
    Timer *m_second;
    Translations<StudyCard> m_translations;
    QueuedRefresh m_queuedRefresh { this, [this] { refresh(); } };
    bool m_wide = false;
    bool m_stageFinished = false;
    QString m_cardKey;

    kit::IvraBackdrop *m_backdrop;
    QWidget *m_content;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_body;
    QPointer<QVBoxLayout> m_stageColumn;
    QPointer<ui::CrossFadeSwitcher> m_cardSwitcher;
    QPointer<QWidget> m_controls;
    QPointer<FlipCard> m_card;
    QPointer<CardStat> m_timeStat;
};

} // namespace ivra::study
