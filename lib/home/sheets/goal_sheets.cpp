/*
 * Builds the daily-goal sheet and the dialog in which a new goal is picked. Both work on one
 * shared app state: the sheet redraws its figures from it whenever it signals a change, while the
 * dialog holds the pick in its own model and writes it back only on save. The change button leads
 * to changeGoal, which waits for the dialog to close and then refreshes the sheet. The two show
 * functions at the end put these widgets into modal routes and finish when the route closes.
 */
#include "goal_sheets.h"

#include "sheet_parts.h"

#include <base/app_state.h>
#include <home/engine/home_rules.h>
#include <i18n/text_table.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/card_box.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/sheets/count_picker.h>
#include <ui_kit/sheets/dialog_frame.h>
#include <ui_kit/sheets/ghost_button.h>
#include <ui_kit/sheets/sheet_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/device/haptics.h>
#include <ui/overlay/dialogs.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace ivra::home {

namespace {

// Each row is a key and its eight texts, in the same language order throughout: English, Arabic,
// Spanish, French, Hindi, Traditional Chinese, Turkish, German. A new row has to keep that order,
// because a text carries no language mark of its own.
constexpr i18n::TextRow kSheetRows[] = {
    { u"title",
        { u"Track your progress", u"تابع مستواك", u"Sigue tu progreso", u"Suis ta progression", u"अपनी प्रगति देखें",
            u"追蹤你的進度", u"İlerlemeni takip et", u"Verfolge deinen Fortschritt" } },
    { u"sub",
        { u"Improve memory, strengthen understanding and find weak spots through active recall and practice.",
            u"حسن ذاكرتك، وعزز فهمك، واكتشف نقاط ضعفك بالاسترجاع النشط والتدريب.",
            u"Mejora la memoria, refuerza lo que entiendes y detecta tus puntos débiles practicando.",
            u"Améliore ta mémoire, renforce ta compréhension et repère tes points faibles en pratiquant.",
            u"एक्टिव रिकॉल और अभ्यास से याददाश्त सुधारें, समझ मज़बूत करें और कमज़ोरियाँ पहचानें।",
            u"透過主動回想與練習，加強記憶與理解，並找出弱點。",
            u"Aktif hatırlama ve alıştırmayla hafızanı güçlendir, konuları daha iyi kavra ve zayıf noktalarını bul.",
            u"Stärke dein Gedächtnis, vertiefe dein Verständnis und finde Schwachstellen – durch aktives Abrufen und "
            u"Üben." } },
    { u"goal",
        { u"Daily goal", u"الهدف اليومي", u"Meta diaria", u"Objectif du jour", u"रोज़ का लक्ष्य", u"每日目標",
            u"Günlük hedef", u"Tagesziel" } },
    { u"what",
        { u"flashcards or quizzes a day", u"بطاقات أو اختبارات في اليوم", u"tarjetas o quizzes al día",
            u"flashcards ou quiz par jour", u"फ्लैशकार्ड या क्विज़ रोज़", u"份閃卡或測驗／天",
            u"günde bilgi kartı ya da test", u"Karteikarten oder Quizze pro Tag" } },
    { u"today",
        { u"Done today", u"أنجزت اليوم", u"Hecho hoy", u"Fait aujourd’hui", u"आज पूरे किए", u"今天已完成",
            u"Bugün tamamlanan", u"Heute erledigt" } },
    { u"change",
        { u"Change daily goal", u"غير الهدف اليومي", u"Cambiar la meta", u"Changer l’objectif", u"लक्ष्य बदलें",
            u"修改每日目標", u"Günlük hedefi değiştir", u"Tagesziel ändern" } },
    { u"tip",
        { u"Tip: you can also long-press the goal on Home to change it.",
            u"تلميح: تقدر تضغط مطولا على الهدف في الرئيسية لتغييره.",
            u"Consejo: también puedes mantener pulsada la meta en Inicio.",
            u"Astuce : appuie longuement sur l’objectif dans l’accueil pour le changer.",
            u"टिप: होम पर लक्ष्य को देर तक दबाकर भी बदल सकते हैं।", u"小提示：也可以在首頁長按目標來修改。",
            u"İpucu: Hedefi değiştirmek için ana sayfada ona basılı da tutabilirsin.",
            u"Tipp: Du kannst auch auf der Startseite lange auf das Ziel drücken, um es zu ändern." } },
};
// The rows are constexpr, so they are ready before this table is constructed from them.
const i18n::TextTable kSheetTexts(u"home-goal-sheet", kSheetRows);

constexpr i18n::TextRow kDialogRows[] = {
    { u"title",
        { u"Daily study goal", u"هدفك الدراسي اليومي", u"Meta diaria de estudio", u"Objectif d’étude quotidien",
            u"रोज़ का पढ़ाई लक्ष्य", u"每日學習目標", u"Günlük çalışma hedefi", u"Tägliches Lernziel" } },
    { u"sub",
        { u"How many flashcards or quizzes do you want to make each day?", u"كم بطاقة أو اختبار تبي تسوي كل يوم؟",
            u"¿Cuántas tarjetas o quizzes quieres hacer cada día?",
            u"Combien de flashcards ou de quiz veux-tu faire chaque jour ?",
            u"आप रोज़ कितने फ्लैशकार्ड या क्विज़ बनाना चाहते हैं?", u"你每天想做幾份閃卡或測驗？",
            u"Her gün kaç bilgi kartı ya da test yapmak istiyorsun?",
            u"Wie viele Karteikarten oder Quizze möchtest du jeden Tag schaffen?" } },
    { u"goal",
        { u"Your goal", u"هدفك", u"Tu meta", u"Ton objectif", u"आपका लक्ष्य", u"你的目標", u"Hedefin", u"Dein Ziel" } },
    { u"unit", { u"per day", u"في اليوم", u"al día", u"par jour", u"प्रति दिन", u"每天", u"günde", u"pro Tag" } },
    { u"save",
        { u"Save goal", u"احفظ الهدف", u"Guardar meta", u"Enregistrer", u"लक्ष्य सेव करें", u"儲存目標", u"Hedefi kaydet",
            u"Ziel speichern" } },
    { u"cancel", { u"Cancel", u"إلغاء", u"Cancelar", u"Annuler", u"रद्द करें", u"取消", u"İptal", u"Abbrechen" } },
};
// The dialog has a table of its own, as the keys title, sub and goal occur in both sets of rows
// with different texts.
const i18n::TextTable kDialogTexts(u"home-goal-dialog", kDialogRows);

constexpr QColor kGoalAccent = kit::kMint;

// The key must end in a null character, as the u"" literals do, because fromUtf16 is given no
// length and reads up to it.
QString sheetText(const char16_t *key)
{
    return kSheetTexts.text(QString::fromUtf16(key));
}

QString dialogText(const char16_t *key)
{
    return kDialogTexts.text(QString::fromUtf16(key));
}

} // namespace

// The widgets are built from the inside out: body and card first, then the frame that receives the
// body as its child. The labels that depend on the state start empty and get their text from
// refresh at the end.
AvgtimeWidget::AvgtimeWidget(base::FFAppState &state, ui::Haptics *haptics, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_haptics(haptics)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *card = new kit::IvraCardBox(body, 24);
    auto *inner = new QVBoxLayout(card);
    inner->setContentsMargins(20, 20, 20, 20);
    inner->setSpacing(8);
    inner->addWidget(sheetLabel(sheetText(u"title"), i18n::ivraFont(20, 800, { .color = kit::kNavy }), card));
    inner->addWidget(
        sheetLabel(sheetText(u"sub"), i18n::ivraFont(14, 500, { .color = kSheetGrey, .height = 1.35 }), card));
    inner->addSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    m_ring = new SheetRing(card, 78);
    row->addWidget(m_ring);
    auto *facts = new QVBoxLayout;
    facts->setSpacing(4);
    facts->addWidget(sheetLabel(sheetText(u"goal"), i18n::ivraFont(13, 700, { .color = kSheetGrey }), card));
    m_goal = sheetLabel(QString(), i18n::ivraFont(17, 800, { .color = kit::kNavy }), card);
    facts->addWidget(m_goal);
    m_today = sheetLabel(QString(), i18n::ivraFont(13.5, 600, { .color = kit::kIndigo }), card);
    facts->addWidget(m_today);
    // The stretch of 1 gives the facts all the width left over, so long translations wrap there
    // while the ring stays at 78 pixels.
    row->addLayout(facts, 1);
    inner->addLayout(row);
    inner->addSpacing(8);
    // The tap drops the task that changeGoal returns. A QCoro task starts at once and runs on
    // without its handle, so the dialog still opens and the code after it still runs.
    auto *change = new kit::IvraGlowButton(card, kit::kGlowButtonStyle,
        { .label = sheetText(u"change"),
            .onTap = [this] { changeGoal(); },
            .height = 58,
            .color = kSheetBlue,
            .textColor = Qt::white });
    inner->addWidget(change);
    card->shadows().cast(change);
    column->addWidget(card);
    QLabel *tip
        = sheetLabel(sheetText(u"tip"), i18n::ivraFont(12.5, 500, { .color = kit::withAlpha(Qt::white, 0.6) }), body);
    tip->setAlignment(Qt::AlignHCenter);
    column->addWidget(tip);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new kit::IvraSheetFrame(this,
        { .child = body,
            .onClose = [this] { kit::sheets::closeOwnRoute(this); },
            .insets = QMargins(18, 0, 18, 24),
            .haptics = m_haptics });
    card->castOn(frame->shadows());
    layout->addWidget(frame);
    // Naming this as the receiver lets Qt cut the connection when the sheet is destroyed, which
    // matters because the state is only referenced here and lives on.
    connect(&m_state, &ChangeNotifier::changed, this, &AvgtimeWidget::refresh);
    // This has to follow the creation of the ring and both labels, since refresh writes to them
    // without checking the pointers.
    refresh();
}

// Reads both counts afresh and rewrites everything that shows them. With a goal of 10 and 3 done,
// the ring reads "3/10", the goal line "10 flashcards or quizzes a day" and the last line "Done
// today: 3" in English.
void AvgtimeWidget::refresh()
{
    const qint64 goal = m_state.ProgressValue();
    const qint64 done = m_state.TodaysCompleted();
    m_ring->setProgress(goalSheetProgress(done, goal), QString::number(done) + u'/' + QString::number(goal));
    m_goal->setText(QString::number(goal) + u' ' + sheetText(u"what"));
    m_today->setText(sheetText(u"today") + QStringLiteral(": ") + QString::number(done));
}

QCoro::Task<> AvgtimeWidget::changeGoal()
{
    // The sheet can be destroyed while the dialog is open. The guarded pointer turns null in that
    // case, so nothing after the wait may use this without testing it.
    QPointer self(this);
    co_await showGoalDialog(this, &m_state, m_haptics);
    if (self)
        self->refresh();
}

// Sets up the pick, then the picker, the buttons and the frame around them. The pick lives in
// m_model and reaches the app state only through save.
CustomDialogSoWidget::CustomDialogSoWidget(base::FFAppState &state, ui::Haptics *haptics, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_haptics(haptics)
{
    // The pick must be set before the picker is built, because the picker's first value
    // dereferences this optional.
    m_model.chosenGoal = dialogGoal(m_state.ProgressValue());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_picker = new kit::IvraCountPicker(content,
        { .value = double(*m_model.chosenGoal),
            .minimum = kGoalMin,
            .maximum = kGoalMax,
            .onChanged =
                [this](double value) {
                    // The picker reports a double and the goal is a whole number. lround goes to
                    // the nearest one, with halves away from zero: 12.4 becomes 12 and 12.5
                    // becomes 13.
                    m_model.chosenGoal = int(std::lround(value));
                    // Handing the rounded number back keeps the picker on the same count that save
                    // will store.
                    m_picker->setValue(*m_model.chosenGoal);
                },
            .label = dialogText(u"goal"),
            .haptics = m_haptics });
    column->addWidget(m_picker);
    QLabel *unit = sheetLabel(
        dialogText(u"unit"), i18n::ivraFont(13, 600, { .color = kit::withAlpha(Qt::white, 0.7) }), content);
    unit->setAlignment(Qt::AlignHCenter);
    column->addWidget(unit);
    column->addSpacing(6);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Both buttons are added with a stretch of 1, so they share the row evenly.
    buttons->addWidget(new kit::IvraGhostButton(content,
                           { .label = dialogText(u"cancel"), .onTap = [this] { cancel(); }, .haptics = m_haptics }),
        1);
    auto *saveButton = new kit::IvraGlowButton(
        content, kit::kGlowButtonStyle, { .label = dialogText(u"save"), .onTap = [this] { save(); }, .height = 52 });
    buttons->addWidget(saveButton, 1);
    column->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Closing through the frame takes the same path as the cancel button, so it leaves the stored
    // goal as it was.
    auto *frame = new kit::IvraDialogFrame(this,
        { .child = content,
            .title = dialogText(u"title"),
            .message = dialogText(u"sub"),
            .icon = icons::round::kBolt,
            .accent = kGoalAccent,
            .onClose = [this] { cancel(); },
            .haptics = m_haptics });
    frame->shadows().cast(saveButton);
    layout->addWidget(frame);
}

// Stores the pick and closes the dialog. If the model held no pick, the goal would be derived from
// the stored one, just as the constructor does.
void CustomDialogSoWidget::save()
{
    ui::feel(m_haptics, ui::HapticKind::LightImpact);
    // The lambda below captures this local reference and the goal by value, so it needs nothing
    // from the dialog itself.
    base::FFAppState &state = m_state;
    const qint64 goal = m_model.chosenGoal.value_or(dialogGoal(state.ProgressValue()));
    state.update([&state, goal] { state.setProgressValue(goal); });
    // Closing comes last, so no member is used once the dialog's route is on its way out.
    kit::sheets::closeOwnRoute(this);
}

// Nothing is written to the state here; the pick goes away with the dialog's model.
void CustomDialogSoWidget::cancel()
{
    kit::sheets::closeOwnRoute(this);
}

QCoro::Task<> showGoalSheet(QWidget *context, base::FFAppState *state, ui::Haptics *haptics)
{
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.enableDrag = false;
    options.backgroundColor = Qt::transparent;
    options.maxWidth = 560;
    // The pointers are dereferenced when the sheet is built, so state must not be null, and it
    // must outlive the sheet, which keeps a reference to it.
    const ui::WidgetBuilder builder = [state, haptics] { return new AvgtimeWidget(*state, haptics); };
    // The builder and options are locals of this coroutine, so they stay alive in its frame until
    // the wait ends.
    co_await ui::showModalBottomSheet(context, builder, options);
}

// The same rules hold for state as in showGoalSheet. When called from changeGoal, context is the
// goal sheet itself, so the dialog opens over it.
QCoro::Task<> showGoalDialog(QWidget *context, base::FFAppState *state, ui::Haptics *haptics)
{
    const ui::WidgetBuilder builder = [state, haptics] { return new CustomDialogSoWidget(*state, haptics); };
    const ui::DialogOptions options;
    co_await ui::showDialog(context, builder, options);
}

} // namespace ivra::home
