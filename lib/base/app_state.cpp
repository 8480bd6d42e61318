/*
 * Keeps the app's shared settings behind one lazily created object and mirrors the persisted ones
 * into the preferences. Loading assigns the members directly, not through the setters, so reading
 * writes nothing back. After loading, a persisted setter changes the member first and then writes
 * the same key that loading reads, so the two key strings must stay equal. Listeners hear of a
 * change only when it is made through update().
 */
#include "app_state.h"

#include <memory>

namespace ivra::base {

namespace {
std::unique_ptr<FFAppState> g_instance;
} // namespace

FFAppState &FFAppState::instance()
{
    if (!g_instance)
        g_instance = std::make_unique<FFAppState>();
    return *g_instance;
}

void FFAppState::resetInstance()
{
    // Destroys the object, so references obtained earlier from instance() must not be used
    // afterwards.
    g_instance.reset();
}

QCoro::Task<> FFAppState::initializePersistedState(Preferences *prefs)
{
    // Must not be null, since the reads below go straight through it.
    m_prefs = prefs;
    // Each read on its own: the typed getters answer absent for a value of another type, which
    // keeps that one default and lets the next key load.
    if (auto v = m_prefs->getBool(QStringLiteral("ff_expandMenu")))
        m_expandMenu = *v;
    if (auto v = m_prefs->getString(QStringLiteral("ff_userName")))
        m_userName = *v;
    if (auto v = m_prefs->getString(QStringLiteral("ff_studentsMajor")))
        m_studentsMajor = *v;
    if (auto v = m_prefs->getInt(QStringLiteral("ff_TodaysCompleted")))
        m_TodaysCompleted = *v;
    if (auto v = m_prefs->getInt(QStringLiteral("ff_ProgressValue")))
        m_ProgressValue = *v;
    if (auto v = m_prefs->getString(QStringLiteral("ff_currentVersion")))
        m_currentVersion = *v;
    // Nothing is awaited above; co_return is what makes this function a coroutine.
    co_return;
}

void FFAppState::update(const std::function<void()> &callback)
{
    // The change comes first, so listeners read the new values. Several setters in one callback
    // cause one notification.
    callback();
    notifyListeners();
}

void FFAppState::setExpandMenu(bool value)
{
    m_expandMenu = value;
    // Without preferences, before loading or after their object is gone, the change stays in
    // memory.
    if (m_prefs)
        m_prefs->setBool(QStringLiteral("ff_expandMenu"), value);
}

void FFAppState::setUserName(const QString &value)
{
    m_userName = value;
    if (m_prefs)
        m_prefs->setString(QStringLiteral("ff_userName"), value);
}

void FFAppState::setStudentsMajor(const QString &value)
{
    m_studentsMajor = value;
    if (m_prefs)
        m_prefs->setString(QStringLiteral("ff_studentsMajor"), value);
}

void FFAppState::setTodaysCompleted(qint64 value)
{
    m_TodaysCompleted = value;
    if (m_prefs)
        m_prefs->setInt(QStringLiteral("ff_TodaysCompleted"), value);
}

void FFAppState::setProgressValue(qint64 value)
{
    m_ProgressValue = value;
    if (m_prefs)
        m_prefs->setInt(QStringLiteral("ff_ProgressValue"), value);
}

void FFAppState::setCurrentVersion(const QString &value)
{
    m_currentVersion = value;
    if (m_prefs)
        m_prefs->setString(QStringLiteral("ff_currentVersion"), value);
}

} // namespace ivra::base
