/*
 * Runs the first-run questions: it holds the answers, decides which step shows and when it may be
 * left, and leaves focus, voice and navigation to the host. A pick goes through pickAndGo(), whose
 * timer reaches next() by way of autoAdvance(). next() checks canContinue(), stores what its step
 * has to store and calls goTo(), the one place where the step changes. m_phase and m_wait hold
 * back the steps that wait for something, and m_lockTimer spaces the moves. Delayed callbacks
 * compare the step again, since it may have changed meanwhile.
 */
#include "onboarding_flow.h"

#include "onboarding_texts.h"

#include <base/app_state.h>

#include <core/preferences.h>
#include <ui/device/haptics.h>

#include <QPointer>

#include <algorithm>

namespace ivra::onboarding {

namespace {

const QString kCountryKey = QStringLiteral("ivra_country");
const QString kUniKey = QStringLiteral("ivra_uni");
const QString kLevelKey = QStringLiteral("ivra_level");
// Serves both as the stored major when nothing was typed and as the university name that
// planItems() treats as no named university.
const QString kOther = QStringLiteral("Other");

} // namespace

OnboardingFlow::OnboardingFlow(OnboardingHost &host, OnboardingServices services, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_services(services)
    , m_lockTimer(this)
    , m_tickTimer(this)
{
    // Another student's answers must never reach this one's profile.
    for (const QString &key : { kCountryKey, kUniKey, kLevelKey })
        m_services.prefs.remove(key);
    m_name = m_services.state.userName().trimmed();

    m_lockTimer.setSingleShot(true);
    // moving() is read from this timer, so its end has to be announced for the page to see that
    // the lock is gone.
    connect(&m_lockTimer, &Timer::timeout, this, &OnboardingFlow::changed);
    connect(&m_tickTimer, &Timer::timeout, this, &OnboardingFlow::onTick);
}

void OnboardingFlow::setName(const QString &text)
{
    if (text == m_name)
        return;
    m_name = text;
    Q_EMIT changed();
}

bool OnboardingFlow::canContinue() const
{
    switch (step()) {
    case Step::name:
        return !m_name.trimmed().isEmpty();
    case Step::hookQ:
        return m_hook.has_value();
    case Step::country:
        return m_country.has_value();
    case Step::level:
        return m_level.has_value();
    case Step::uni:
        return m_uni.has_value();
    case Step::major:
        return m_major.has_value();
    case Step::familiar:
        return famDone();
    case Step::tutor:
        return m_wait <= 0;
    case Step::plan:
        return planReady();
    default:
        return true;
    }
}

QCoro::Task<> OnboardingFlow::next()
{
    // Repeated here because timers call this as well as the page; a call during the lock or a
    // running request is dropped, not queued.
    if (!canContinue() || busy() || moving())
        co_return;
    m_services.haptics.lightImpact();
    switch (step()) {
    case Step::name:
        m_services.state.setUserName(m_name.trimmed());
        m_host.dropFocus();
        break;
    case Step::level:
        remember(kLevelKey, QString::number(*m_level));
        // A university picked under another level would otherwise be saved with this one.
        if (!studiesAtUniversity(*m_level) && m_uni) {
            m_uni.reset();
            remember(kUniKey, std::nullopt);
        }
        break;
    case Step::major: {
        QString stored;
        // A typed major is stored as typed, an empty one as "Other", and a listed one by its fixed
        // stored text rather than the translated label.
        if (m_major)
            stored = *m_major == kMajorOther ? (m_otherMajor.isEmpty() ? kOther : m_otherMajor)
                                             : QString::fromUtf8(kMajors[*m_major].stored);
        m_services.state.setStudentsMajor(stored);
        break;
    }
    case Step::notify: {
        // The flow may be destroyed while the request is open, so no member may be touched after
        // the wait until this pointer is checked.
        QPointer<OnboardingFlow> self(this);
        m_phase = Phase::asking;
        Q_EMIT changed();
        co_await m_host.requestNotifications();
        if (!self)
            co_return;
        // A step change during the wait has already reset the phase through goTo(), and a later
        // phase must not be overwritten.
        if (m_phase == Phase::asking)
            m_phase = Phase::open;
        Q_EMIT changed();
        finish();
        co_return;
    }
    default:
        break;
    }
    if (index() < kLastStep)
        goTo(nextStep());
}

Step OnboardingFlow::nextStep() const
{
    int n = std::min(index() + 1, kLastStep);
    // With a level outside university, going on from level (5) passes uni (6) and lands on major
    // (7); back() mirrors this from 7 to 5.
    while (n < kLastStep && skips(stepAt(n)))
        ++n;
    return stepAt(n);
}

bool OnboardingFlow::skips(Step step) const
{
    return step == Step::uni && !(m_level && studiesAtUniversity(*m_level));
}

void OnboardingFlow::back()
{
    if (m_step == Step::welcome)
        return;
    m_host.dropFocus();
    m_services.haptics.selectionClick();
    int n = index() - 1;
    while (n > 0 && skips(stepAt(n)))
        --n;
    goTo(stepAt(n));
}

void OnboardingFlow::goTo(Step step)
{
    m_tickTimer.stop();
    // Compared before m_step is overwritten, or the direction would be lost.
    m_forward = step > m_step;
    m_step = step;
    // Clears a finished deck or plan, so returning to such a step makes it wait again.
    m_phase = Phase::open;
    if (step == Step::familiar)
        m_pains.clear();
    m_wait = step == Step::tutor ? kTutorWaitSeconds : 0;
    m_lockTimer.start(kLockMs);
    Q_EMIT changed();
    if (step == Step::tutor)
        m_tickTimer.start(kTutorTickMs);
    speak();
}

void OnboardingFlow::opened(bool start)
{
    if (start && step() == Step::welcome)
        goTo(Step::name);
    // After a start the step is already name, which goTo() has voiced, so the delayed welcome line
    // stays silent.
    singleShot(kWelcomeLineMs, this, [this] {
        if (step() == Step::welcome)
            speak();
    });
}

void OnboardingFlow::onTick()
{
    // Counts 5, 4, 3, 2, 1, 0 at one tick a second; at 0 canContinue() lets the tutor step go.
    m_wait = std::max(m_wait - 1, 0);
    if (m_wait <= 0)
        m_tickTimer.stop();
    Q_EMIT changed();
}

void OnboardingFlow::pickAndGo(const std::function<void()> &change)
{
    // Remembered so that the delayed move applies to this step alone. After a second quick pick,
    // the first timer moves on and the later one finds another step and does nothing.
    const Step from = m_step;
    m_services.haptics.selectionClick();
    change();
    Q_EMIT changed();
    singleShot(kPickDelayMs, this, [this, from] { autoAdvance(from, false); });
}

void OnboardingFlow::autoAdvance(Step from, bool retried)
{
    if (m_step != from || !canContinue())
        return;
    // One retry is enough: a pick right at the step change fires at 600 ms, inside the 850 ms
    // lock, and again at 1000 ms, after it.
    if (moving() && !retried) {
        singleShot(kPickRetryMs, this, [this, from] { autoAdvance(from, true); });
        return;
    }
    (void)next();
}

void OnboardingFlow::pickHook(int answer)
{
    pickAndGo([this, answer] { m_hook = answer; });
}

void OnboardingFlow::pickLevel(int level)
{
    pickAndGo([this, level] { m_level = level; });
}

void OnboardingFlow::pickMajor(int major)
{
    pickAndGo([this, major] { m_major = major; });
}

void OnboardingFlow::pickOtherMajor(const QString &typed)
{
    pickAndGo([this, typed] {
        m_major = kMajorOther;
        m_otherMajor = typed;
    });
}

void OnboardingFlow::pickCountry(const QString &code)
{
    remember(kCountryKey, code);
    // Compared before pickAndGo() replaces m_country. A university belongs to the country it was
    // picked under, so another country drops it from memory and from the preferences.
    if (code != m_country) {
        m_uni.reset();
        remember(kUniKey, std::nullopt);
    }
    pickAndGo([this, code] { m_country = code; });
}

std::optional<QString> OnboardingFlow::uni() const
{
    if (!m_uni)
        return std::nullopt;
    return shownName(*m_uni, _isAr());
}

void OnboardingFlow::pickUni(const University &university)
{
    // Stored as the student saw it.
    remember(kUniKey, shownName(university, _isAr()));
    pickAndGo([this, university] { m_uni = university; });
}

void OnboardingFlow::swipe(int statement, bool yes)
{
    if (yes)
        m_pains.insert(statement);
    else
        m_pains.erase(statement);
    Q_EMIT changed();
}

void OnboardingFlow::deckDone()
{
    if (m_step != Step::familiar)
        return;
    m_phase = Phase::done;
    Q_EMIT changed();
    // Leaves the finished deck on screen for a moment. If the student has gone on by then, the
    // check prevents a second move.
    singleShot(kDeckDoneDelayMs, this, [this] {
        if (m_step != Step::familiar)
            return;
        (void)next();
    });
}

void OnboardingFlow::planDone()
{
    if (step() != Step::plan)
        return;
    m_phase = Phase::done;
    Q_EMIT changed();
}

void OnboardingFlow::speak()
{
    if (m_voiceOn)
        m_host.say(step());
}

void OnboardingFlow::toggleVoice()
{
    m_services.haptics.selectionClick();
    // Flipped first, because speak() says nothing while the voice is off.
    m_voiceOn = !m_voiceOn;
    Q_EMIT changed();
    if (m_voiceOn)
        speak();
    else
        m_host.stopVoice();
}

QCoro::Task<> OnboardingFlow::signIn()
{
    QPointer<OnboardingFlow> self(this);
    m_services.haptics.lightImpact();
    m_host.stopVoice();
    const QString result = co_await m_host.pushSignIn();
    // The pointer is tested first, as the flow may be gone by the time the sign-in page closes;
    // any result other than "start" leaves the step alone.
    if (self && result == QLatin1String("start") && step() == Step::welcome)
        goTo(Step::name);
}

void OnboardingFlow::finish()
{
    m_host.stopVoice();
    if (m_host.loggedIn()) {
        m_host.saveProfile();
        m_host.goHome();
    } else {
        m_host.pushLogin();
    }
}

void OnboardingFlow::remember(const QString &key, const std::optional<QString> &value)
{
    if (value)
        m_services.prefs.setString(key, *value);
    else
        m_services.prefs.remove(key);
}

QString OnboardingFlow::displayName() const
{
    const QString trimmed = m_name.trimmed();
    return trimmed.isEmpty() ? _tr(QStringLiteral("fallback")) : trimmed;
}

QString OnboardingFlow::majorLabel() const
{
    if (!m_major)
        return {};
    if (*m_major == kMajorOther && !m_otherMajor.isEmpty())
        return m_otherMajor;
    return _tr(QStringLiteral("mj%1").arg(*m_major));
}

QStringList OnboardingFlow::painNames(const QList<int> &problems) const
{
    QStringList names;
    for (int problem : problems)
        names.append(_tr(QStringLiteral("p%1").arg(problem)));
    return names;
}

QString OnboardingFlow::fixesText(const QList<int> &problems) const
{
    QList<int> chosen;
    for (int problem : problems) {
        // Keeps only the listed problems that were also swiped right. With 4, 1, 2 listed and 1, 4
        // swiped, the text names 1 and then 4.
        if (m_pains.contains(problem))
            chosen.append(problem);
    }
    std::ranges::sort(chosen);
    if (chosen.isEmpty())
        return {};
    return _tr(QStringLiteral("fixes"), { { QStringLiteral("x"), painNames(chosen).join(QStringLiteral(" · ")) } });
}

QString OnboardingFlow::focusText() const
{
    return m_major ? majorLabel() : _tr(QStringLiteral("your_studies"));
}

QStringList OnboardingFlow::planItems() const
{
    const auto x = [](const QString &value) { return Placeholders { { QStringLiteral("x"), value } }; };
    QString problems = _tr(QStringLiteral("all_subj"));
    if (!m_pains.empty()) {
        QList<int> firstTwo(m_pains.begin(), m_pains.end()); // a set iterates in order
        // Only the two lowest numbers are named: swiped 1, 3 and 4 give the names of 1 and 3.
        problems = painNames(firstTwo.mid(0, 2)).join(QStringLiteral(" · "));
    }
    const std::optional<QString> university = uni();
    const bool namedUni = university && *university != kOther;
    QStringList items { _tr(QStringLiteral("plan_i0"), x(focusText())) };
    if (namedUni)
        items.append(_tr(QStringLiteral("plan_iu"), x(*university)));
    items.append(_tr(QStringLiteral("plan_i1"), x(problems)));
    items.append(_tr(QStringLiteral("plan_i2")));
    // Stands in for the university line, so the plan has four items either way.
    if (!namedUni)
        items.append(_tr(QStringLiteral("plan_i3")));
    return items;
}

QStringList OnboardingFlow::planLines() const
{
    return { _tr(QStringLiteral("plan_a0")), _tr(QStringLiteral("plan_a1"), { { QStringLiteral("x"), focusText() } }),
        _tr(QStringLiteral("plan_a2")) };
}

} // namespace ivra::onboarding
