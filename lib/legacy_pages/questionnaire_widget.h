#pragma once

#include "legacy_page.h"
#include "questionnaire_table.h"

#include <shell/widgets/model.h>

#include <core/clock.h>

class QLabel;
class QLineEdit;

namespace ivra::base {
class FFAppState;
}

namespace ivra::kit {
class FFButtonWidget;
class FlutterFlowIconButton;
} // namespace ivra::kit

namespace ivra::legacy {

class OptionCard;
class QuestionnaireWidget;

// A questionnaire page's own state: the option flags and whether any was tapped. It goes with
// the page.
class QuestionnaireModel final : public shell::FlutterFlowModel<QuestionnaireWidget> {
public:
    QuestionAnswers answers;
};

// Every page of the older questionnaire ("extr2" to "q3"): the page's row of the table decides
// its texts, its kind of answer and where its controls lead. Text fields rebuild the page
// kDebounceMs after the last keystroke, which is when a gate on a typed name opens.
class QuestionnaireWidget final : public LegacyPage {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 2000;
    static constexpr int kNarrowBelow = 479;
    static constexpr int kGapNarrow = 24;
    static constexpr int kGapWide = 42;
    static constexpr int kOptionGap = 12;

    // The answers go into state.
    QuestionnaireWidget(
        const QuestionnairePage &page, base::FFAppState &state, ui::Haptics &haptics, QWidget *parent = nullptr);

    [[nodiscard]] const QuestionnairePage &page() const { return m_page; }
    [[nodiscard]] const QuestionnaireModel &model() const { return *m_model; }
    [[nodiscard]] const QList<OptionCard *> &options() const { return m_options; }
    [[nodiscard]] OptionCard *universityRow() const { return m_university; }
    // The name, search or field-of-study field; null on pages without one.
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] kit::FFButtonWidget *continueButton() const { return m_continue; }
    [[nodiscard]] bool canContinue() const;
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString greetingText() const;

    void tapOption(int index);
    QCoro::Task<> continuePressed();

protected:
    void rebuild() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildField(QWidget *column);
    void back();
    void clearSearch();
    [[nodiscard]] bool othersSelected() const;
    [[nodiscard]] bool gateOpen() const;

    const QuestionnairePage &m_page;
    base::FFAppState &m_state;
    shell::ModelHandle<QuestionnaireModel> m_model;
    QLabel *m_greeting = nullptr;
    QLabel *m_title;
    QLabel *m_subtitle = nullptr;
    QList<OptionCard *> m_options;
    OptionCard *m_university = nullptr;
    QWidget *m_fieldBox = nullptr;
    QLineEdit *m_field = nullptr;
    kit::FlutterFlowIconButton *m_clear = nullptr;
    kit::FFButtonWidget *m_continue;
    Timer m_debounce;
    bool m_gateOpen = false;
};

} // namespace ivra::legacy
