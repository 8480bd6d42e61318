#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace ivra::legacy {

// How a questionnaire page takes its answer.
enum class ChoiceKind {
    Name, // a name field; Continue waits for a name
    Single, // one option at a time
    Multi, // options add up; a second tap keeps an option selected
    Inert, // the options only show; Continue is always enabled
    University, // a search field and one sample row to pick
};

// Where a page's back control leads.
enum class BackKind { Pop, Push };

struct QuestionOption {
    const char *key; // translation key of the label
    uint icon; // Font Awesome code point
    const char *stored = nullptr; // the field of study it stores, when it stores one
    bool others = false; // reveals the typed field of study
};

// One page of the older questionnaire, as data: the frame builds it.
struct QuestionnairePage {
    const char *route;
    ChoiceKind choice;
    const char *titleKey;
    const char *subtitleKey = nullptr;
    const char *hintKey = nullptr; // the name, search or field-of-study field
    std::vector<QuestionOption> options = {};
    const char *buttonKey = nullptr;
    const char *next = nullptr; // Continue pushes this route
    bool fade = true; // with a fade of no length; else no transition at all
    bool continueHaptic = true;
    BackKind back = BackKind::Pop;
    const char *backTo = nullptr; // for BackKind::Push
    bool backHaptic = true;
    bool languageHaptic = true;
    bool greets = false; // a greeting with the stored name above the title
    bool passesSelected = false; // Continue passes "selected" = false to the next page
};

// The pages in the order of the route table.
[[nodiscard]] const std::vector<QuestionnairePage> &questionnairePages();
// The page of route; null when route is none of them.
[[nodiscard]] const QuestionnairePage *questionnairePage(const QString &route);

// What a page's options hold: one flag each, and whether any has been tapped.
struct QuestionAnswers {
    QList<bool> selected;
    bool answered = false;

    // A tap on option index as a page of kind takes it: nothing on an inert page, the option
    // alone on a single-choice one, the option added on a multi-choice one.
    void tap(int index, ChoiceKind kind);
};

} // namespace ivra::legacy
