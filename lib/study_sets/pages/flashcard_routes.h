#pragma once

#include <study_sets/study_services.h>

#include <shell/router/ff_parameters.h>

#include <QWidget>

namespace ivra::study {

class IvraFlashcardPlayer;

// The route shells of the flashcard player; they only build it and keep no state of their own.
// "Flashcard1": the set from its query; back goes to the library tab.
class Flashcard1Widget final : public QWidget {
    Q_OBJECT
public:
    Flashcard1Widget(const shell::FFParameters &params, StudyServices services);
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, StudyServices services)
    {
        return new Flashcard1Widget(params, services);
    }
    [[nodiscard]] IvraFlashcardPlayer *player() const { return m_player; }

private:
    IvraFlashcardPlayer *m_player;
};

// "FlashcardBackend": a saved set, its text from the query or else from the "ref" record; back
// goes back.
class FlashcardBackendWidget final : public QWidget {
    Q_OBJECT
public:
    FlashcardBackendWidget(const shell::FFParameters &params, StudyServices services);
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, StudyServices services)
    {
        return new FlashcardBackendWidget(params, services);
    }
    // The route's resolver for "ref", a document of "flashcards" in store.
    [[nodiscard]] static shell::ParamResolvers resolvers(firebase::Firestore &store);
    [[nodiscard]] IvraFlashcardPlayer *player() const { return m_player; }

private:
    IvraFlashcardPlayer *m_player;
};

} // namespace ivra::study
