/*
 * Shows the tutorial video above a line of text and a continue button that stays locked for a
 * time. The first showing starts a coroutine that raises the model's counter step by step and
 * calls rebuild after each step. Rebuild derives the button's label and action from that counter
 * alone, so the lock runs on elapsed steps and not on the position of the video.
 */
#include "intro_vid_widget.h"

#include <i18n/localizations.h>
#include <shell/media/flutter_flow_video_player.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/device/haptics.h>

#include <core/clock.h>
#include <core/owned_delay.h>

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ivra::legacy {

namespace {

// Rounds the video's corners by painting the page's background over them: a mask would not
// follow the video surface into the scaled pages' pictures.
class Corners final : public QWidget {
public:
    explicit Corners(QWidget *parent)
        : QWidget(parent)
    {
        // The overlay covers the whole video, so without this it would take the clicks meant for
        // the player.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        QPainterPath inside;
        inside.addRoundedRect(QRectF(rect()), IntroVIDWidget::kVideoRadius, IntroVIDWidget::kVideoRadius);
        // The filled shape is the rectangle minus the rounded one, so only the four corner pieces
        // are painted and the video shows through the rest. The colour has to match what lies
        // behind the box.
        p.fillPath(outside.subtracted(inside), kit::FlutterFlowTheme::of().secondaryBackground());
    }
};

// Holds the video at the column's width and the fixed height, its corners rounded.
class VideoBox final : public QWidget {
public:
    // The width of 1 is a placeholder: the column's width is not known yet, and resizeEvent passes
    // on the real one.
    VideoBox(QWidget *parent, const QString &path, media::Media &media)
        : QWidget(parent)
        , m_video(new shell::FlutterFlowVideoPlayer(
              { .path = path, .width = 1, .height = IntroVIDWidget::kVideoHeight, .autoPlay = true }, media, this))
        , m_corners(new Corners(this))
    {
        setFixedHeight(int(IntroVIDWidget::kVideoHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    [[nodiscard]] shell::FlutterFlowVideoPlayer *video() const { return m_video; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_video->setWidth(width());
        m_corners->setGeometry(rect());
        // Keeps the corners above the player, their sibling, or the video would cover them.
        m_corners->raise();
    }

private:
    shell::FlutterFlowVideoPlayer *m_video;
    Corners *m_corners;
};

QString buttonLabel(bool unlocked)
{
    const auto &l10n = i18n::FFLocalizations::of();
    if (unlocked)
        return l10n.getVariableText({ .english = QStringLiteral("Continue"), .arabic = QStringLiteral("اكمل") });
    return l10n.getVariableText(
        { .english = QStringLiteral("Tutorial Ends Soon..."), .arabic = QStringLiteral("المقطع سينتهي قريبا...") });
}

} // namespace

// The asset is chosen here once, by the language at that time. The final rebuild writes to the
// line and the button, so both must exist before it.
IntroVIDWidget::IntroVIDWidget(ui::Haptics &haptics, media::Media &media, QWidget *parent)
    : LegacyPage(parent, haptics)
    , m_model(shell::createModel<IntroVIDModel>(this))
{
    const auto &theme = kit::FlutterFlowTheme::of();
    addAppBar({ .onBack = [this] {
        this->haptics().lightImpact();
        pushLegacy(this, "welcomepage1Copy", false);
    } });
    QVBoxLayout *column = content();
    QWidget *host = column->parentWidget();
    auto *box = new VideoBox(host, kit::ivraAssetPath(videoAsset()), media);
    m_videoBox = box;
    m_video = box->video();
    column->addWidget(box);
    m_line = pageLabel(host, kit::override(theme.bodyLarge(), { .color = theme.primaryText() }), Qt::AlignHCenter);
    column->addWidget(m_line);
    // Opacity 0.7 while locked: the button's own colours at that strength.
    m_button = continueButton(this, kit::withAlpha(theme.primaryBackground(), kLockedOpacity),
        kit::withAlpha(theme.primaryText(), kLockedOpacity));
    footer()->addWidget(m_button);
    rebuild();
}

QString IntroVIDWidget::videoAsset()
{
    if (i18n::FFLocalizations::of().languageCode() == u"ar")
        return QString::fromLatin1(kArabicVideo);
    return QString::fromLatin1(kVideo);
}

// Later showings return early, so hiding the page and coming back neither restarts nor doubles the
// count. The queued call lets this event finish first.
void IntroVIDWidget::showEvent(QShowEvent *event)
{
    LegacyPage::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QPointer self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                (void)self->countDown();
        },
        Qt::QueuedConnection);
}

// Counts first and waits afterwards: the counter is 1 at once and reaches 272 after 271 waits of
// 120 ms, 32,520 ms in all. The page may be gone after a wait, so self is checked before each
// step.
QCoro::Task<> IntroVIDWidget::countDown()
{
    QPointer self(this);
    while (self && self->m_model->counter < kUnlockAt) {
        ++self->m_model->counter;
        self->rebuild();
        co_await delay(kStepMs, self.data());
    }
}

// Runs on each tick, so it has to stay cheap and give the same result when repeated.
void IntroVIDWidget::rebuild()
{
    LegacyPage::rebuild();
    m_line->setText(keyedText("rig10yw5"));
    const bool unlocked = isUnlocked();
    m_button->setText(buttonLabel(unlocked));
    if (unlocked) {
        // Nothing is awaited here; co_return is what makes the lambda a coroutine that yields a
        // Task.
        m_button->setAction([this]() -> QCoro::Task<> {
            this->haptics().lightImpact();
            pushLegacy(this, "extra1", true);
            co_return;
        });
    } else {
        // An empty action leaves a tap on the locked button with nothing to run.
        m_button->setAction({});
    }
}

} // namespace ivra::legacy
