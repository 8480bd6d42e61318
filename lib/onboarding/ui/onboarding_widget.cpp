/*
 * Shows the onboarding as a top bar, a stage with the current step and a main button over a moving
 * backdrop. The flow holds the answers and the step; its changed signal leads to onChanged(),
 * which replaces or refreshes the StepView, then brings the bar and button up to date, then places
 * the keyboard focus. The widget is also the flow's host, and its last methods carry out what a
 * host is asked for, such as speech, saving and navigation. On a wide window the step view has its
 * own main button and the one here is hidden.
 */
#include "onboarding_widget.h"

#include "cta_block.h"
#include "onb_style.h"
#include "other_major_sheet.h"
#include "progress_bar.h"
#include "step_view.h"
#include "voice_guide.h"

#include <backend/auth/session.h>
#include <i18n/localizations.h>
#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/flow/step_texts.h>
#include <onboarding/onboarding_log.h>
#include <shell/router/router_navigation.h>
#include <sign_in/api/language_select_widget.h>
#include <sign_in/api/onboarding_profile.h>
#include <ui/animation/animated_value.h>
#include <ui/animation/entrance_effect.h>
#include <ui/device/haptics.h>
#include <ui/device/permissions.h>
#include <ui/layout/media_query.h>
#include <ui/navigation/router.h>
#include <ui/paint/picture_run.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/paint_picture.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/theme/theme.h>

#include <core/clock.h>
#include <core/detached.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::onboarding {

namespace {

constexpr double kTopButton = 44;
constexpr int kProgressMaxWidth = 520;
constexpr int kCtaMaxWidth = 560;

// The brand row of the first step: the logo and the word "IvraAI", resting as a picture (the
// backdrop's glyphs pass under it at every frame).
class BrandRow final : public QWidget {
public:
    explicit BrandRow(QWidget *parent)
        : QWidget(parent)
        , m_logo(kit::ivraAssetPath(QStringLiteral("assets/images/ivra_splash_logo.png")))
    {
        // Presses pass through, as the row only decorates the bar.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(30);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        m_picture.paint(painter, *this, event->region(), [this](QPainter &p) {
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            const auto word = style::digits(20, 800);
            const double wordWidth = QFontMetricsF(word.font).horizontalAdvance(QStringLiteral("IvraAI"));
            // Logo 26, gap 8, then the word, centred as one group: with a word 66 wide in a row of
            // 200, the logo starts at 50 and the word at 84. The word is aligned absolutely left
            // because the logo's place is not mirrored in Arabic either.
            const double total = 26 + 8 + wordWidth;
            const double x = (width() - total) / 2;
            p.drawPixmap(QRectF(x, (height() - 26) / 2.0, 26, 26), m_logo, m_logo.rect());
            style::drawText(p, QRectF(x + 34, 0, wordWidth + 2, height()), QStringLiteral("IvraAI"), word,
                Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute);
        });
    }

private:
    QPixmap m_logo;
    kit::PaintPicture m_picture;
};

} // namespace

IvraOnboardingWidget::IvraOnboardingWidget(OnboardingServices services, media::Media &media,
    shell::AppStateNotifier &notifier, const backend::Session &session, bool start, QWidget *parent)
    : QWidget(parent)
    , m_start(start)
    , m_voice(new VoiceGuide(media, services.clock, this))
    , m_services(services)
    , m_notifier(notifier)
    , m_session(session)
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_content(new kit::ShadowHolder(this))
    , m_back(new kit::IvraRoundIcon(
          m_content, kit::kRoundIconStyle, icons::round::kArrowBack, [this] { m_flow->back(); }, kTopButton))
    , m_voiceButton(new kit::IvraRoundIcon(
          m_content, kit::kRoundIconStyle, icons::round::kVolumeUp, [this] { m_flow->toggleVoice(); }, kTopButton))
    , m_language(new kit::IvraRoundIcon(
          m_content, kit::kRoundIconStyle, icons::solid::kLanguage, [this] { (void)pickLanguage(); }, kTopButton))
    , m_brand(new BrandRow(m_content))
    , m_progress(new ProgressBar(m_content, 0))
    , m_backFade(new ui::AnimatedValue(m_back, kBackFadeMs, 0))
    , m_middleFade(new ui::AnimatedValue(m_progress, kMiddleFadeMs, 0))
    , m_stage(new QWidget(m_content))
    , m_ctaBox(new QWidget(m_content))
    , m_cta(new CtaBlock(
          m_ctaBox, [this] { goOn(); }, [this] { secondary(); }))
{
    // The button callbacks above reach m_flow only when pressed, so it can be made here, after
    // them. It must be there before the first showStep(), which reads the step from it.
    m_flow = std::make_unique<OnboardingFlow>(static_cast<OnboardingHost &>(*this), services);
    setAutoFillBackground(false);
    // Set before the first step is built, since a StepView is laid out for one of the two shapes;
    // resizeEvent() compares against it later.
    m_wide = wantsWide();

    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(m_back);
    top->addSpacing(14);
    // The brand row and the progress bar share one place, so they can cross-fade. The bar's
    // glow reaches past it, over the buttons beside it and the stage below, which keep the input
    // there.
    auto *middle = new QWidget(m_content);
    auto *middleLayout = new QGridLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    m_brand->setParent(middle);
    m_progress->setParent(middle);
    m_progress->setMaximumWidth(kProgressMaxWidth);
    middleLayout->addWidget(m_brand, 0, 0);
    middleLayout->addWidget(m_progress, 0, 0, Qt::AlignVCenter);
    m_content->shadows().cast(m_progress);
    top->addWidget(middle, 1);
    top->addSpacing(14);
    top->addWidget(m_voiceButton);
    top->addSpacing(8);
    top->addWidget(m_language);
    // The back button keeps its room on the first step, where it is hidden.
    QSizePolicy keep = m_back->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_back->setSizePolicy(keep);

    // The button's glow reaches up over the stage, past the row's thin top margin.
    auto *ctaRow = new QHBoxLayout(m_ctaBox);
    ctaRow->setContentsMargins(style::kPageBars.mainButtonRow);
    m_cta->setMaximumWidth(kCtaMaxWidth);
    ctaRow->addWidget(m_cta);
    m_content->shadows().cast(m_cta->button());

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(top);
    column->addWidget(m_stage, 1);
    column->addWidget(m_ctaBox);
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(m_content);
    // The backdrop is in no layout: placeViews() gives it the whole page, and it must stay beneath
    // the content.
    m_backdrop->lower();

    connect(m_flow.get(), &OnboardingFlow::changed, this, &IvraOnboardingWidget::onChanged);
    connect(m_backFade, &ui::AnimatedValue::changed, this, &IvraOnboardingWidget::showBack);
    connect(m_middleFade, &ui::AnimatedValue::changed, this, &IvraOnboardingWidget::showMiddle);
    // In the same frame as the app's direction: the old texts are never shown mirrored.
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, [this] {
        showStep(false);
        refreshChrome();
    });
    showStep(false);
    // Jumps to the end values before refreshChrome() animates to the same ones, so a flow that
    // begins past the welcome shows Back and the progress bar at once instead of fading them in.
    const double pastWelcome = m_flow->step() == Step::welcome ? 0 : 1;
    m_backFade->jumpTo(pastWelcome);
    m_middleFade->jumpTo(pastWelcome);
    refreshChrome();
}

IvraOnboardingWidget::~IvraOnboardingWidget()
{
    // The views reach the flow until they go.
    delete m_view;
    m_voice->dispose();
}

CtaBlock *IvraOnboardingWidget::cta() const
{
    // The button in use: the step's own on a wide window, the page's otherwise.
    return m_wide ? m_view->cta() : m_cta;
}

bool IvraOnboardingWidget::wantsWide() const
{
    const QSizeF size = ui::MediaQuery::of(this).size;
    // 1000 x 700 is wide; 1000 x 980 is not, as 1000 is under 1.05 times 980; nor is 1000 x 500,
    // which is too low.
    return size.width() >= 900 && size.width() > 1.05 * size.height() && size.height() >= 520;
}

void IvraOnboardingWidget::onChanged()
{
    // Asked before showStep(), which sets m_shownStep to the new step.
    const bool arrived = m_flow->step() != m_shownStep;
    if (arrived) {
        showStep(true);
    } else if (m_view) {
        m_view->refresh();
    }
    refreshChrome();
    // After refreshChrome(), because the main button can take the keys only when enabled, and that
    // is where the page's own button gets its state.
    if (arrived)
        arrive();
    else
        placeKeys(false);
}

// Builds a new view each time, even for the same step, since language and width are taken in when
// it is made. Without animation the old view is deleted at once, as for a new language or shape;
// with it, the old one slides out while the new one comes in.
void IvraOnboardingWidget::showStep(bool animate)
{
    StepView *old = m_view;
    const double width = ui::MediaQuery::of(this).size.width();
    m_view = new StepView(m_stage, *m_flow, m_flow->step(), m_wide, width,
        { .next = [this] { goOn(); },
            .secondary = [this] { secondary(); },
            .askOtherMajor = [this] { (void)askOtherMajor(); } });
    m_shownStep = m_flow->step();
    m_view->setGeometry(m_stage->rect());
    m_view->show();
    if (old) {
        // A field in the leaving view would otherwise go on taking what is typed.
        if (QWidget *focused = focusWidget(); focused && old->isAncestorOf(focused))
            focused->clearFocus();
        // The old view stays on the stage while it fades, and must not take presses meant for the
        // new one.
        old->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (!animate) {
            delete old;
        } else {
            // The new step comes from the side it lies on; mirrored going back and in Arabic.
            double side = m_flow->forward() ? 1 : -1;
            if (layoutDirection() == Qt::RightToLeft)
                side = -side;
            // Going forward on a stage 1000 wide, the new step comes from +120 to 0 and the old
            // one goes from 0 to -120. Going back or Arabic swaps the signs, and both together
            // give the first case again.
            const double shift = 0.12 * m_stage->width();
            auto *out = new ui::EntranceEffect(old);
            out->fade(1, 0, { kStepOutMs, ui::Curves::easeInOutCubic.flipped() })
                .move({}, { -side * shift, 0 }, { kStepOutMs, ui::Curves::easeIn });
            out->start();
            // Lets placeViews() resize it while it fades; the QPointer turns null once it is
            // deleted.
            m_leaving.append(old);
            singleShot(kStepOutMs, old, [old] { old->deleteLater(); });
            auto *in = new ui::EntranceEffect(m_view);
            in->fade(0, 1, { kStepInMs, ui::Curves::easeOutCubic })
                .move({ side * shift, 0 }, {}, { kStepInMs, ui::Curves::easeOutCubic });
            in->start();
        }
    }
    m_view->raise();
    // goOn() does nothing until the new view has painted, so a second quick press cannot pass a
    // step that was never seen. The event filter sets the flag again.
    m_viewDrawn = false;
    m_view->installEventFilter(this);
}

bool IvraOnboardingWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Its first paint that shows: its own at rest, or the picture its entrance takes as the step
    // comes in sight.
    if (watched == m_view && event->type() == QEvent::Paint && !m_viewDrawn) {
        // A paint at zero opacity, at the start of the entrance, shows nothing yet and is passed
        // over.
        if (ui::PictureRun::lookOf(m_view).opacity > 0) {
            m_viewDrawn = true;
            // Once this step is in, so its own frames are not held up.
            const Step step = m_flow->step();
            singleShot(kStepInMs, m_view, [this, step] {
                // The student may have moved on while the timer ran; the newer view then starts a
                // timer of its own.
                if (m_flow->step() == step)
                    prepareNextStep();
            });
        }
    }
    // The paint is only watched, never held back, so the view still draws itself.
    return QWidget::eventFilter(watched, event);
}

void IvraOnboardingWidget::prepareNextStep()
{
    const Step next = m_flow->nextStep();
    // The flow names the current step when no other follows; there is nothing to prepare then.
    if (next == m_flow->step())
        return;
    prepareStep(m_stage, *m_flow, next, m_wide, ui::MediaQuery::of(this).size.width());
}

void IvraOnboardingWidget::goOn()
{
    if (m_viewDrawn)
        (void)m_flow->next();
}

void IvraOnboardingWidget::secondary()
{
    // The welcome's way in for students with an account; "Maybe later" on the last step.
    if (m_flow->step() == Step::welcome)
        (void)m_flow->signIn();
    else
        m_flow->finish();
}

void IvraOnboardingWidget::refreshChrome()
{
    const bool first = m_flow->step() == Step::welcome;
    // Off at once, while the fade still runs, so a fading Back cannot be pressed.
    m_back->setEnabled(!first);
    m_backFade->animateTo(first ? 0 : 1);
    m_middleFade->animateTo(first ? 0 : 1);
    // From 0 on the first step to 1 on the last. The division is made in double, as a whole-number
    // one would stay at 0 until the end.
    m_progress->setValue(m_flow->index() / double(kLastStep));
    m_voiceButton->setIcon(m_flow->voiceOn() ? icons::round::kVolumeUp : icons::round::kVolumeOff);
    m_ctaBox->setVisible(!m_wide);
    // The top bar is item 0 of the column because the constructor adds it first; putting anything
    // before it breaks this cast.
    if (auto *top = static_cast<QBoxLayout *>(m_content->layout()->itemAt(0)->layout()))
        top->setContentsMargins(m_wide ? style::kPageBars.topWide : style::kPageBars.topNarrow);
    const StepTexts texts = stepTexts(*m_flow);
    // Set even while the box is hidden on a wide window.
    m_cta->setState({ texts.cta, m_flow->canContinue(), m_flow->busy(), texts.secondary });
}

void IvraOnboardingWidget::showBack(double shown)
{
    m_back->setOpacity(shown);
    // Hidden only at 0, so it is seen throughout the fade; its size policy keeps its room in the
    // bar after that.
    m_back->setVisible(shown > 0);
}

void IvraOnboardingWidget::showMiddle(double progressShown)
{
    // One value drives both: at 0.25 the brand has 0.75 opacity and the bar 0.25. Both are visible
    // in between, and at either end the one that has faded out is hidden.
    ui::PictureRun::setLook(m_brand, m_middleFade, { .opacity = 1 - progressShown });
    ui::PictureRun::setLook(m_progress, m_middleFade, { .opacity = progressShown });
    m_brand->setVisible(progressShown < 1);
    m_progress->setVisible(progressShown > 0);
}

void IvraOnboardingWidget::placeViews()
{
    m_backdrop->setGeometry(rect());
    if (m_view)
        m_view->setGeometry(m_stage->rect());
    // The views lie on the stage without a layout, so the leaving ones need the new size as well.
    for (const QPointer<StepView> &view : m_leaving) {
        if (view)
            view->setGeometry(m_stage->rect());
    }
}

void IvraOnboardingWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (wantsWide() != m_wide) {
        // Changed before showStep(), which builds the view for the shape in m_wide.
        m_wide = wantsWide();
        showStep(false);
        refreshChrome();
    }
    placeViews();
}

void IvraOnboardingWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeViews();
    // A page that is hidden and shown again gets another show event, but the flow is opened once.
    if (m_opened)
        return;
    m_opened = true;
    // The first frame is up: the page is light-themed and may skip to the first question.
    QMetaObject::invokeMethod(
        this,
        [this] {
            kit::FlutterFlowTheme::saveThemeMode(kit::ThemeMode::Light);
            // This may move the flow past the welcome, and then onChanged() does the arriving.
            // Still on the welcome, no step has changed, so it is done below.
            m_flow->opened(m_start);
            // The first step came by itself too.
            if (m_flow->step() == Step::welcome)
                arrive();
        },
        Qt::QueuedConnection);
}

void IvraOnboardingWidget::mousePressEvent(QMouseEvent *event)
{
    // A press that no child took lands here, so pressing an empty place ends typing.
    dropFocus();
    QWidget::mousePressEvent(event);
}

void IvraOnboardingWidget::keyPressEvent(QKeyEvent *event)
{
    // The back gesture steps back; only the first step lets the page close.
    if (event->key() == Qt::Key_Escape && m_flow->step() != Step::welcome) {
        m_flow->back();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<> IvraOnboardingWidget::pickLanguage()
{
    m_services.haptics.lightImpact();
    // The page can be closed while the sheet is open. After the wait, members may be touched only
    // once this pointer is found alive.
    QPointer<IvraOnboardingWidget> self(this);
    co_await sign_in::showLanguageSheet(this, &m_services.haptics);
    if (!self)
        co_return;
    // Done even when the sheet closes with the language unchanged.
    showStep(false);
    refreshChrome();
    m_flow->speak();
}

QCoro::Task<> IvraOnboardingWidget::askOtherMajor()
{
    m_services.haptics.selectionClick();
    QPointer<IvraOnboardingWidget> self(this);
    const std::optional<QString> typed = co_await onboarding::askOtherMajor(this, m_flow->otherMajor());
    // No value leaves the earlier answer as it was.
    if (!self || !typed)
        co_return;
    m_flow->pickOtherMajor(*typed);
}

void IvraOnboardingWidget::dropFocus()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void IvraOnboardingWidget::arrive()
{
    // Stays set until placeKeys() settles the matter, so a step with nothing to focus yet is tried
    // again at each later change of the flow.
    m_keysToPlace = true;
    placeKeys(true);
}

// Gives the keyboard focus to the step, at most once for each arrival. arriving is true for the
// call made as the step comes in and false for the later tries; only in those does focus already
// on the step's answers count as the student's own choice.
void IvraOnboardingWidget::placeKeys(bool arriving)
{
    if (!m_keysToPlace)
        return;
    // Keys on another page (a sheet) stay there, and so do keys the student has since put on the
    // step's answers. Where the step took them from (Back, the main button Qt moved them on from
    // as it closed) or nowhere, they are the step's to place.
    QWidget *focused = window()->focusWidget();
    // Focus on a widget that contains this page does not count as another page.
    const bool onAnotherPage = focused && !isAncestorOf(focused) && !focused->isAncestorOf(this);
    const bool onAnswers = !arriving && focused && m_view->isAncestorOf(focused);
    if (onAnotherPage || onAnswers) {
        m_keysToPlace = false;
        return;
    }
    if (QWidget *target = keysTarget()) {
        m_keysToPlace = false;
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing takes them yet (the plan builds, the tutor counts): left on the top bar, Enter would
    // go back a step.
    if (arriving && focused && isAncestorOf(focused))
        focused->clearFocus();
}

QWidget *IvraOnboardingWidget::keysTarget() const
{
    // The step's own choice comes first, then the main button if it is enabled. Null tells
    // placeKeys() to keep waiting.
    if (QWidget *own = m_view->keysTarget())
        return own;
    kit::IvraGlowButton *button = cta()->button();
    return button->isEnabled() ? button : nullptr;
}

void IvraOnboardingWidget::say(Step step)
{
    (void)m_voice->say(_voiceLang(), stepName(step));
}

void IvraOnboardingWidget::stopVoice()
{
    m_voice->stop();
}

QCoro::Task<> IvraOnboardingWidget::requestNotifications()
{
    // The answer is not read, so the flow goes on alike after a yes or a no.
    co_await m_services.permissions.request(ui::Permission::Notifications);
}

bool IvraOnboardingWidget::loggedIn() const
{
    return m_session.loggedIn();
}

void IvraOnboardingWidget::saveProfile()
{
    // Nothing here waits for the save, so it can still be running when the page is gone. The
    // session is passed by address and must outlive it.
    startDetached(sign_in::ivraSaveOnboardingProfile(m_services.prefs, m_services.state, &m_session, true),
        lcOnboarding(), QStringLiteral("Onboarding profile"));
}

void IvraOnboardingWidget::goHome()
{
    shell::goNamedAuth(m_notifier, this, QStringLiteral("dashboard"), true);
}

void IvraOnboardingWidget::pushLogin()
{
    // Outside a router this does nothing.
    if (ui::Router *router = ui::Router::of(this))
        (void)router->pushNamed(QStringLiteral("login"));
}

QCoro::Task<QString> IvraOnboardingWidget::pushSignIn()
{
    ui::Router *router = ui::Router::of(this);
    if (!router)
        co_return QString();
    // Resumes with the pushed page's result. No member is used after the wait, so this needs no
    // pointer guard as pickLanguage() does; a missing router gives the empty string above.
    const Value result = co_await router->pushNamed(QStringLiteral("login2"));
    co_return result.toString();
}

} // namespace ivra::onboarding
