/*
 * Shows the streak and the number of solved problems on two cards, with a button that shares them
 * as text. The figures come from the session's user document: refresh copies them into the cards
 * once on construction and again whenever the document signals a change. The shared message is
 * made from the cards rather than from the document, so it matches what is on screen.
 * showProgressSheet puts the widget into a modal bottom sheet and completes when that closes.
 */
#include "progress_sheet.h"

#include "sheet_parts.h"
#include "sheets_style.h"

#include <backend/auth/session.h>
#include <home/engine/home_rules.h>
#include <i18n/text_table.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/scaffold/stagger_gate.h>
#include <ui_kit/sheets/sheet_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/device/device.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <home/engine/home_log.h>

namespace ivra::home {

namespace {

// The eight texts of each row follow one language order: English, Arabic, Spanish, French, Hindi,
// Traditional Chinese, Turkish, German.
constexpr i18n::TextRow kProgressRows[] = {
    { u"title",
        { u"Your progress", u"تقدمك", u"Tu progreso", u"Ta progression", u"आपकी प्रगति", u"你的進度", u"İlerlemen",
            u"Dein Fortschritt" } },
    { u"sub",
        { u"A little every day adds up — keep the streak going.", u"شوي كل يوم يفرق كثير — حافظ على السلسلة.",
            u"Un poco cada día suma: mantén la racha.", u"Un peu chaque jour, ça compte : garde ta série.",
            u"रोज़ थोड़ा-थोड़ा बहुत होता है — स्ट्रीक बनाए रखें।", u"每天一點點，積少成多——保持連續紀錄。",
            u"Her gün biraz, zamanla çok eder; serini sürdür.",
            u"Jeden Tag ein bisschen summiert sich – halte deine Serie am Laufen." } },
    { u"streak",
        { u"Day streak", u"أيام متتالية", u"Días seguidos", u"Jours d’affilée", u"दिनों की स्ट्रीक", u"連續天數",
            u"Günlük seri", u"Tage in Folge" } },
    { u"solved",
        { u"Problems solved", u"سؤال محلول", u"Problemas resueltos", u"Problèmes résolus", u"हल किए सवाल", u"已解題數",
            u"Çözülen soru", u"Gelöste Aufgaben" } },
    { u"share",
        { u"Share your progress", u"شارك تقدمك", u"Comparte tu progreso", u"Partage ta progression",
            u"अपनी प्रगति शेयर करें", u"分享你的進度", u"İlerlemeni paylaş", u"Teile deinen Fortschritt" } },
};
const i18n::TextTable kProgressTexts(u"home-progress", kProgressRows);

QString progressText(const char16_t *key)
{
    return kProgressTexts.text(QString::fromUtf16(key));
}

} // namespace

ProgressWidget::ProgressWidget(backend::Session &session, ui::Device &device, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_device(device)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *stats = new QHBoxLayout;
    stats->setSpacing(12);
    // Both cards start at 0 and get their real values from refresh before the constructor returns.
    m_streak = new SheetStat(body, icons::round::kLocalFireDepartment, kit::kAmber, 0, progressText(u"streak"));
    m_solved = new SheetStat(body, icons::round::kCheckCircle, kit::kGreen, 0, progressText(u"solved"));
    // The layout takes what ivraEnter returns, while m_streak still points at the card itself,
    // which refresh writes to. The second card starts 80 ms after the first and also takes 350 ms,
    // so the entrance is over after 430 ms.
    stats->addWidget(kit::ivraEnter(m_streak, { .delayMs = 0, .fadeMs = 350, .riseMs = 350, .rise = 14 }), 1);
    stats->addWidget(kit::ivraEnter(m_solved, { .delayMs = 80, .fadeMs = 350, .riseMs = 350, .rise = 14 }), 1);
    column->addLayout(stats);
    m_share = new kit::IvraGlowButton(body, kit::kGlowButtonStyle,
        { .label = progressText(u"share"),
            .onTap = [this] { share(); },
            .icon = icons::round::kIosShare,
            .height = 58 });
    column->addWidget(m_share);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new kit::IvraSheetFrame(this,
        { .child = body,
            .title = progressText(u"title"),
            .subtitle = progressText(u"sub"),
            .onClose = [this] { kit::sheets::closeOwnRoute(this); },
            .insets = QMargins(18, 0, 18, 24),
            .haptics = &m_device.haptics() });
    layout->addWidget(frame);
    // The radius comes from the same kStatCard that SheetStat paints with, so the shadow keeps to
    // the card's corners.
    for (SheetStat *stat : { m_streak, m_solved })
        frame->shadows().cast(stat, kStatCard.radius, kStatCard.shadows);
    frame->shadows().cast(m_share);
    connect(&m_session.documentChanged(), &ChangeNotifier::changed, this, &ProgressWidget::refresh);
    // The signal only tells of later changes, so the document as it stands now has to be read
    // here.
    refresh();
}

// Without a document both cards show 0, and they fall back to 0 if the document goes away while
// the sheet is open.
void ProgressWidget::refresh()
{
    const std::optional<backend::UsersRecord> &user = m_session.document();
    m_streak->setValue(user ? user->streak() : 0);
    m_solved->setValue(user ? user->numberOfProbelms() : 0);
}

// The solved count goes first and the streak second. Both are plain integers, so swapping them
// would compile and share the wrong figures.
QString ProgressWidget::shareMessage() const
{
    return progressShareText(m_solved->value(), m_streak->value());
}

// The text is fixed before the wait, so a document change during sharing doesn't alter it. After
// the wait only the local result is read and no member, as the sheet may have closed by then.
QCoro::Task<> ProgressWidget::share()
{
    // The desktop share sheet has no anchor; the text is all it needs.
    QString text = shareMessage();
    QString subject;
    const Result<ui::ShareStatus> shared
        = co_await m_device.shareSheet().shareText(std::move(text), std::move(subject));
    // A failure goes to the log alone; the sheet shows nothing about it.
    if (!shared)
        log(lcHome(), QStringLiteral("Progress share failed: ") + shared.error().toString());
}

QCoro::Task<> showProgressSheet(QWidget *context, backend::Session *session, ui::Device *device)
{
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    options.maxWidth = 560;
    // Both pointers are dereferenced when the sheet is built and kept as references, so they must
    // not be null and must outlive it.
    const ui::WidgetBuilder builder = [session, device] { return new ProgressWidget(*session, *device); };
    co_await ui::showModalBottomSheet(context, builder, options);
}

} // namespace ivra::home
