/*
 * Turns one table row into a working page and keeps it in step with its answers. The constructor
 * creates just the widgets the row calls for, leaving the other pointers null; rebuild then writes
 * texts, selection and the Continue action from the model, the field and the app state. A tap
 * changes the model and rebuilds at once, while typing rebuilds through the debounce timer.
 * Continue writes typed answers to the app state before it pushes the next route.
 */
#include "questionnaire_widget.h"

#include "option_card.h"

#include <base/app_state.h>
#include <core/bidi.h>
#include <i18n/localizations.h>
#include <shell/router/router_navigation.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/buttons/ff_icon_button.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/device/haptics.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace ivra::legacy {

namespace {

constexpr int kFieldHeight = 52;
constexpr int kFieldRadius = 12;
constexpr double kClearSize = 36;
constexpr double kClearIconSize = 20;

// The greeting word before the stored name on "ext3".
QString greetingWord()
{
    return i18n::FFLocalizations::of().getVariableText({
        .english = QStringLiteral("Welcome, "),
        .arabic = QStringLiteral("مرحبا "),
        .hindi = QStringLiteral("Welcome, "),
        .spanish = QStringLiteral("Welcome, "),
        .french = QStringLiteral("Welcome, "),
        .chineseTraditional = QStringLiteral("Welcome, "),
    });
}

QLineEdit *makeField(QWidget *parent)
{
    const auto &theme = kit::FlutterFlowTheme::of();
    auto *field = new QLineEdit(parent);
    field->setFixedHeight(kFieldHeight);
    field->setFont(kit::override(theme.bodyLarge(), {}).font);
    // The two-string arg fills %1 and %2 wherever they occur, and the later calls take %3 and then
    // %4, so the calls must stay in this order.
    field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %2; border-radius: "
                                        "%3px; padding: 0 14px; }"
                                        "QLineEdit:focus { border: 2px solid %4; }")
                             .arg(theme.primaryBackground().name(), theme.primaryText().name())
                             .arg(kFieldRadius)
                             .arg(theme.tertiary().name()));
    return field;
}

} // namespace

// The row is kept by reference and must outlive the page, which rows of questionnairePages() do.
QuestionnaireWidget::QuestionnaireWidget(
    const QuestionnairePage &page, base::FFAppState &state, ui::Haptics &haptics, QWidget *parent)
    : LegacyPage(parent, haptics)
    , m_page(page)
    , m_state(state)
    , m_model(shell::createModel<QuestionnaireModel>(this))
    , m_debounce(this)
{
    const auto &theme = kit::FlutterFlowTheme::of();
    // University has no options in its row but shows one sample card, so it needs one flag; a Name
    // page gets none.
    const qsizetype rows = m_page.choice == ChoiceKind::University ? 1 : qsizetype(m_page.options.size());
    m_model->answers = { QList<bool>(rows, false), false };
    m_debounce.setSingleShot(true);
    connect(&m_debounce, &Timer::timeout, this, &QuestionnaireWidget::rebuild);

    addAppBar({ .onBack = [this] { back(); }, .languageHaptic = m_page.languageHaptic });
    QVBoxLayout *column = content();
    QWidget *host = column->parentWidget();
    if (m_page.greets) {
        m_greeting = pageLabel(host, kit::override(theme.titleMedium(), { .color = theme.tertiary() }));
        column->addWidget(m_greeting);
    }
    m_title = pageLabel(host, kit::override(theme.headlineSmall(), { .color = theme.primaryText() }));
    column->addWidget(m_title);
    if (m_page.subtitleKey) {
        m_subtitle = pageLabel(host, kit::override(theme.bodyMedium(), { .color = theme.secondaryText() }));
        column->addWidget(m_subtitle);
    }
    // buildField appends to the column, so where it is called sets the field's place: above the
    // cards here, below them for the Single page further down.
    if (m_page.choice == ChoiceKind::Name || m_page.choice == ChoiceKind::University)
        buildField(host);
    if (!m_page.options.empty()) {
        auto *list = new QVBoxLayout;
        list->setSpacing(kOptionGap);
        for (int i = 0; i < int(m_page.options.size()); ++i) {
            auto *card = new OptionCard(host, this->haptics(), m_page.options[size_t(i)].icon);
            if (m_page.choice != ChoiceKind::Inert)
                card->setOnTap([this, i] { tapOption(i); });
            list->addWidget(card);
            // Card, option and flag share one index, which rebuild and tapOption rely on.
            m_options << card;
        }
        column->addLayout(list);
    }
    if (m_page.choice == ChoiceKind::University) {
        m_university = new OptionCard(host, this->haptics(), 0, keyedText("kiq55cem"));
        // Index 0 selects the sole flag; with no options in the row, tapOption stores no field of
        // study.
        m_university->setOnTap([this] { tapOption(0); });
        column->addWidget(m_university);
    }
    if (m_page.choice == ChoiceKind::Single && m_page.hintKey) {
        // The field of study typed after "Others", hidden until that option is chosen.
        buildField(host);
        m_fieldBox->hide();
    }

    // The legacy:: prefix is needed because the member continueButton() hides the free function.
    m_continue = legacy::continueButton(this);
    footer()->addWidget(m_continue);
    // Comes last, as rebuild uses m_title and m_continue without a null check.
    rebuild();
}

void QuestionnaireWidget::buildField(QWidget *column)
{
    m_fieldBox = new QWidget(column);
    auto *row = new QHBoxLayout(m_fieldBox);
    row->setContentsMargins(0, 0, 0, 0);
    m_field = makeField(m_fieldBox);
    row->addWidget(m_field, 1);
    if (m_page.choice == ChoiceKind::University) {
        m_clear = new kit::FlutterFlowIconButton(m_fieldBox,
            { icons::round::kClose, kit::FlutterFlowTheme::of().primaryText(), kClearIconSize },
            [this]() -> QCoro::Task<> {
                clearSearch();
                co_return;
            },
            { .borderRadius = kClearSize / 2, .buttonSize = kClearSize });
        row->addWidget(m_clear);
    }
    // textEdited reports typing only, not setText or clear. Each keystroke restarts the countdown:
    // keys at 0 and 1500 ms give one rebuild at 3500 ms.
    connect(m_field, &QLineEdit::textEdited, this, [this] { m_debounce.start(kDebounceMs); });
    qobject_cast<QVBoxLayout *>(column->layout())->addWidget(m_fieldBox);
}

void QuestionnaireWidget::rebuild()
{
    LegacyPage::rebuild();
    const auto &answers = m_model->answers;
    if (m_greeting)
        m_greeting->setText(greetingText());
    m_title->setText(titleText());
    if (m_subtitle)
        m_subtitle->setText(keyedText(m_page.subtitleKey));
    for (int i = 0; i < m_options.size(); ++i) {
        m_options[i]->setTexts(keyedText(m_page.options[size_t(i)].key));
        m_options[i]->setSelected(answers.selected.value(i));
    }
    if (m_university) {
        m_university->setTexts(keyedText("fcqgi88v"), keyedText("vpv27msg"));
        m_university->setSelected(answers.selected.value(0));
    }
    if (m_field) {
        m_field->setPlaceholderText(keyedText(m_page.hintKey));
        m_field->setAccessibleName(keyedText(m_page.hintKey));
    }
    if (m_fieldBox && m_page.choice == ChoiceKind::Single)
        m_fieldBox->setVisible(othersSelected());
    m_continue->setText(keyedText(m_page.buttonKey));
    // Cached so that canContinue agrees with the button: both show the state as of this rebuild,
    // not the text typed since.
    m_gateOpen = gateOpen();
    if (m_gateOpen)
        m_continue->setAction([this] { return continuePressed(); });
    else
        m_continue->setAction({});
    // A width of 478 gives a gap of 24 and 479 gives 42. resizeEvent makes the same choice, so the
    // two must change together.
    if (QVBoxLayout *column = content(); m_page.choice == ChoiceKind::Single && m_page.hintKey)
        column->setSpacing(width() < kNarrowBelow ? kGapNarrow : kGapWide);
    update();
}

void QuestionnaireWidget::resizeEvent(QResizeEvent *event)
{
    LegacyPage::resizeEvent(event);
    if (m_page.choice == ChoiceKind::Single && m_page.hintKey)
        content()->setSpacing(width() < kNarrowBelow ? kGapNarrow : kGapWide);
}

bool QuestionnaireWidget::gateOpen() const
{
    switch (m_page.choice) {
    case ChoiceKind::Name:
        // Blanks count as text here: a single space opens the gate, and continuePressed then keeps
        // the stored name.
        return m_field && !m_field->text().isEmpty();
    case ChoiceKind::Inert:
        return true;
    case ChoiceKind::Single:
    case ChoiceKind::Multi:
    case ChoiceKind::University:
        return m_model->answers.answered;
    }
    return false;
}

bool QuestionnaireWidget::canContinue() const
{
    return m_gateOpen;
}

QString QuestionnaireWidget::titleText() const
{
    return keyedText(m_page.titleKey);
}

QString QuestionnaireWidget::greetingText() const
{
    // continuePressed stores the name as typed, so blanks around it are dropped here: " Ana " in
    // English reads "Welcome, Ana!".
    const QString name = m_state.userName().trimmed();
    // Without a name the greeting closes where the name would have stood: "Welcome!".
    if (name.isEmpty())
        return greetingWord().remove(QRegularExpression(QStringLiteral("[,\\s]+$"))) + u'!';
    return greetingWord() + isolated(name) + u'!';
}

bool QuestionnaireWidget::othersSelected() const
{
    for (int i = 0; i < int(m_page.options.size()); ++i) {
        if (m_page.options[size_t(i)].others && m_model->answers.selected.value(i))
            return true;
    }
    return false;
}

// Flags live in the model and go with the page, while a field of study reaches the app state at
// the tap, before Continue. Tapping the second option on q2 leaves only its flag set and stores
// "Business"; the option marked others stores whatever the field holds at that moment.
void QuestionnaireWidget::tapOption(int index)
{
    m_model->answers.tap(index, m_page.choice);
    if (index >= 0 && index < int(m_page.options.size())) {
        const QuestionOption &option = m_page.options[size_t(index)];
        if (option.stored)
            m_state.setStudentsMajor(QString::fromLatin1(option.stored));
        else if (option.others && m_field)
            m_state.setStudentsMajor(m_field->text());
    }
    rebuild();
}

QCoro::Task<> QuestionnaireWidget::continuePressed()
{
    if (m_page.continueHaptic)
        this->haptics().lightImpact();
    // A name of blanks is no name: the stored one stays.
    if (m_page.choice == ChoiceKind::Name && !m_field->text().trimmed().isEmpty())
        m_state.update([this] { m_state.setUserName(m_field->text()); });
    // The field of study typed after "Others" counts as typed when the student goes on, not
    // only as it was at the tap.
    if (othersSelected())
        m_state.setStudentsMajor(m_field->text());
    // Comes after the stores so the next page is built with them: extr2 leads to ext3, whose
    // greeting reads the name just typed.
    pushLegacy(this, m_page.next, m_page.fade, m_page.passesSelected);
    co_return;
}

void QuestionnaireWidget::back()
{
    if (m_page.backHaptic)
        this->haptics().lightImpact();
    // Pop goes back through the navigation stack; Push opens backTo as a new page, so q3 leads to
    // q2 however it was reached.
    if (m_page.back == BackKind::Pop)
        shell::safePop(this);
    else
        pushLegacy(this, m_page.backTo, false);
}

void QuestionnaireWidget::clearSearch()
{
    this->haptics().lightImpact();
    // clear() does not emit textEdited, so no rebuild is scheduled; the University gate hangs on
    // the tapped row and not on this text.
    m_field->clear();
}

} // namespace ivra::legacy
