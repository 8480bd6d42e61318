/*
 * Builds the menu of five things to create and starts the one that is tapped. The constructor lays
 * out the heading and one tile per option, and each tile calls a method that gives a light haptic
 * tap first. The whiteboard and the scanner close the menu before they open; the recording sheet
 * and the options dialogs open from the menu while it is still there. For that second case the
 * menu watches its navigator and removes its own route once a page lies above it.
 */
#include "create_menu.h"

#include "sheet_parts.h"

#include <i18n/text_table.h>
#include <i18n/typeface.h>
#include <lectures/api/recording_sheet.h>
#include <shell/router/tab_request.h>
#include <solve/api/scanner_sheet.h>
#include <study_sets/api/options_dialogs.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/scaffold/stagger_gate.h>
#include <ui_kit/sheets/sheet_style.h>

#include <media/media.h>
#include <ui/animation/entrance_effect.h>
#include <ui/device/device.h>
#include <ui/layout/media_query.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace ivra::home {

namespace {

// A key ending in "_s" is the smaller line under the title of the same name. The texts follow the
// order en, ar, es, fr, hi, zh, tr, de.
constexpr i18n::TextRow kRows[] = {
    { u"title",
        { u"What do you want to do?", u"وش تبي تسوي؟", u"¿Qué quieres hacer?", u"Que veux-tu faire ?",
            u"आप क्या करना चाहते हैं?", u"你想做什麼？", u"Ne yapmak istiyorsun?", u"Was möchtest du tun?" } },
    { u"sub",
        { u"Pick one — IvraAI does the rest.", u"اختر واحدة — والباقي على IvraAI.", u"Elige una: IvraAI hace el resto.",
            u"Choisis — IvraAI s’occupe du reste.", u"एक चुनें — बाकी IvraAI कर देगा।", u"選一個，其餘交給 IvraAI。",
            u"Birini seç; gerisini IvraAI halleder.", u"Wähle eins – IvraAI erledigt den Rest." } },
    { u"wb", { u"Whiteboard", u"السبورة", u"Pizarra", u"Tableau", u"व्हाइटबोर्ड", u"白板", u"Tahta", u"Tafel" } },
    { u"wb_s",
        { u"Explained out loud, step by step", u"شرح بالصوت والرسم خطوة بخطوة", u"Explicado en voz alta, paso a paso",
            u"Expliqué à voix haute, étape par étape", u"बोलकर, कदम-दर-कदम समझाया गया", u"邊講邊畫，一步一步說明",
            u"Sesli ve adım adım anlatım", u"Laut erklärt, Schritt für Schritt" } },
    { u"new", { u"NEW", u"جديد", u"NUEVO", u"NOUVEAU", u"नया", u"新", u"YENİ", u"NEU" } },
    { u"solve", { u"Solve", u"حل سؤال", u"Resolver", u"Résoudre", u"हल करें", u"解題", u"Çöz", u"Lösen" } },
    { u"solve_s",
        { u"Snap a question", u"صور سؤالك", u"Fotografía una pregunta", u"Prends une question en photo",
            u"सवाल की फ़ोटो लें", u"拍下題目", u"Bir soru çek", u"Aufgabe fotografieren" } },
    { u"rec",
        { u"Record a lecture", u"سجل محاضرة", u"Grabar una clase", u"Enregistrer un cours", u"लेक्चर रिकॉर्ड करें",
            u"錄下課堂", u"Ders kaydet", u"Vorlesung aufnehmen" } },
    { u"rec_s",
        { u"Notes & summary for you", u"ملخص وملاحظات جاهزة", u"Apuntes y resumen", u"Notes et résumé",
            u"नोट्स और सारांश", u"筆記與摘要", u"Notlar ve özet senin için", u"Notizen & Zusammenfassung für dich" } },
    { u"cards",
        { u"Flashcards", u"بطاقات المراجعة", u"Tarjetas", u"Flashcards", u"फ्लैशकार्ड", u"閃卡", u"Bilgi kartları",
            u"Karteikarten" } },
    { u"cards_s",
        { u"Made from your files", u"من ملفاتك", u"Hechas con tus archivos", u"Créées depuis tes fichiers",
            u"आपकी फ़ाइलों से", u"用你的檔案製作", u"Dosyalarından hazırlanır", u"Aus deinen Dateien erstellt" } },
    { u"quiz", { u"Quizzes", u"اختبارات", u"Quizzes", u"Quiz", u"क्विज़", u"測驗", u"Testler", u"Quizze" } },
    { u"quiz_s",
        { u"Test yourself", u"اختبر نفسك", u"Ponte a prueba", u"Teste-toi", u"खुद को परखें", u"測試自己", u"Kendini sına",
            u"Teste dich selbst" } },
};

const i18n::TextTable kTexts(u"home-create", kRows);

// Looked up when the constructor runs, so an open menu keeps the language it was built in.
QString _x(const char16_t *key)
{
    return kTexts.text(QString::fromUtf16(key));
}

constexpr double kRadius = 30;

} // namespace

AioptionsWidget::AioptionsWidget(solve::SolveServices solving, lectures::RecorderSource recorder, QWidget *parent)
    : CentredShadowBox(parent, kit::ivraCard(kRadius))
    , m_solve(solving)
    , m_recorder(std::move(recorder))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(sheetLabel(_x(u"title"), i18n::ivraFont(24, 800, { .color = kit::kNavy }), this));
    texts->addWidget(sheetLabel(_x(u"sub"), i18n::ivraFont(14.5, 500, { .color = kSheetGrey }), this));
    top->addLayout(texts, 1);
    top->addWidget(new SheetCloseButton(this, [this] { kit::sheets::closeOwnRoute(this); }), 0, Qt::AlignTop);
    column->addLayout(top);
    column->addSpacing(6);

    // The tiles appear in this order from top to bottom. solve, record and dialog return tasks
    // that the lambdas drop: a QCoro task starts at once and runs on after its Task object is
    // gone.
    const struct {
        const char16_t *title;
        const char16_t *line;
        bool badge;
        QRgb accent;
        uint icon;
        std::function<void()> action;
    } options[] = {
        { u"wb", u"wb_s", true, 0xFF5C6BFF, icons::round::kDraw, [this] { whiteboard(); } },
        { u"solve", u"solve_s", false, 0xFF3FD0FF, icons::outlined::kPhotoCamera, [this] { solve(); } },
        { u"rec", u"rec_s", false, 0xFFFF7AB6, icons::round::kMic, [this] { record(); } },
        { u"cards", u"cards_s", false, 0xFFFFB020, icons::round::kStyle, [this] { dialog(false); } },
        { u"quiz", u"quiz_s", false, 0xFF7CF0B0, icons::round::kQuiz, [this] { dialog(true); } },
    };
    int index = 0;
    for (const auto &option : options) {
        auto *tile = new SheetOptionTile(this,
            { .title = _x(option.title),
                .line = _x(option.line),
                .badge = option.badge ? _x(u"new") : QString(),
                .accent = QColor::fromRgba(option.accent),
                .icon = option.icon,
                .onTap = option.action });
        // Each tile starts 60 ms after the one above: delays of 0, 60, 120, 180 and 240 ms, so the
        // last has settled after 540 ms.
        column->addWidget(kit::ivraEnter(tile, { .delayMs = 60 * index++, .fadeMs = 300, .riseMs = 300, .rise = 10 }));
    }
    // The box as a whole fades and grows at the same time as the tiles rise inside it.
    auto *entrance = new ui::EntranceEffect(this);
    entrance->fade(0, 1, { kFadeInMs, ui::Curves::easeOut })
        .scale(kScaleFrom, 1, { kScaleInMs, ui::Curves::easeOutCubic });
    entrance->start();
}

QSize AioptionsWidget::boxHint() const
{
    const double screen = ui::MediaQuery::of(this).size.width();
    // A narrow screen leaves 28 units free in all: 390 gives a box 362 wide. From 520 on the width
    // is fixed at 480.
    const int w = screen < 520 ? int(screen - 28) : 480;
    // The height follows from the width, so a translation that wraps onto more lines makes the box
    // taller.
    return { w, layout()->heightForWidth(w) };
}

void AioptionsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ui::Navigator *navigator = ui::Navigator::of(this);
    // A widget can be shown more than once, and the flag keeps it to one connection. Without a
    // navigator the flag stays unset, so the next show tries again.
    if (m_watching || !navigator)
        return;
    m_watching = true;
    // Queued: the stack is not changed again while it tells of a change.
    connect(navigator, &ui::Navigator::stackChanged, this, &AioptionsWidget::leaveWhenCovered, Qt::QueuedConnection);
}

void AioptionsWidget::leaveWhenCovered()
{
    ui::Navigator *navigator = ui::Navigator::of(this);
    ui::Route *own = ui::Route::of(this);
    // The call is queued, so by the time it runs the menu may no longer be on a navigator or have
    // a route.
    if (!navigator || !own)
        return;
    const QList<ui::Route *> &routes = navigator->routes();
    const qsizetype at = routes.indexOf(own);
    // The routes after the menu's own lie above it. A sheet or dialog there leaves the menu in
    // place; a page, even one above such a sheet, removes it. The test of the index comes first
    // because -1 would make the search start at the bottom of the stack.
    if (at >= 0 && std::any_of(routes.begin() + at + 1, routes.end(), [](const ui::Route *r) { return r->isPage(); }))
        navigator->removeRoute(own);
}

void AioptionsWidget::whiteboard()
{
    m_solve.device.haptics().lightImpact();
    // Closed before the tab changes, so the menu does not stay over the whiteboard.
    kit::sheets::closeOwnRoute(this);
    shell::openWhiteboardTab();
}

QCoro::Task<> AioptionsWidget::solve()
{
    m_solve.device.haptics().lightImpact();
    // The scanner opens on the menu's navigator, once the menu has gone.
    QPointer<QWidget> page = ui::Navigator::of(this);
    // Copied, like the navigator pointer, before the menu closes: the rest of the coroutine then
    // works from its own locals and does not touch the menu's members. The QPointer becomes null
    // if the navigator itself is destroyed.
    const solve::SolveServices solving = m_solve;
    kit::sheets::closeOwnRoute(this);
    co_await solve::showScannerSheet(page, solving);
}

QCoro::Task<> AioptionsWidget::record()
{
    m_solve.device.haptics().lightImpact();
    // The recorder source is called at the tap, not when the menu is built. The menu stays open
    // under the sheet, and leaveWhenCovered takes it away if a page follows.
    co_await lectures::showRecordingSheet(this, &m_recorder(), &m_solve.session, &m_solve.device);
}

QCoro::Task<> AioptionsWidget::dialog(bool quiz)
{
    m_solve.device.haptics().lightImpact();
    QCoro::Task<> options
        = study::showOptionsDialog(this, { &m_solve.device.haptics(), m_solve.media.filePicker() }, quiz);
    // The menu can be removed while this waits, so nothing after it may use a member.
    co_await std::move(options);
}

} // namespace ivra::home
