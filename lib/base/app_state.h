#pragma once

#include <core/change_notifier.h>
#include <core/preferences.h>

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra::base {

// The one global app state. Six fields persist in the preferences under "ff_" + their name;
// the other four live for the running process only. Setters never notify: a change that
// screens must see at once goes through update().
class FFAppState final : public ChangeNotifier {
    Q_OBJECT
public:
    // A state apart from the app's, for logic given its own (tests).
    FFAppState() = default;

    // The app's instance, created at first use.
    [[nodiscard]] static FFAppState &instance();
    // Drops the instance, so the next instance() starts as on a new launch (tests).
    static void resetInstance();

    // Keeps prefs and reads the persisted fields from them; a key that is missing or holds a
    // value of another type leaves that field's default.
    QCoro::Task<> initializePersistedState(Preferences *prefs);

    // Runs the change, then notifies listeners once.
    void update(const std::function<void()> &callback);

    [[nodiscard]] bool expandMenu() const { return m_expandMenu; }
    void setExpandMenu(bool value);
    [[nodiscard]] const QString &userName() const { return m_userName; }
    void setUserName(const QString &value);
    [[nodiscard]] bool photoRequested() const { return m_photoRequested; }
    void setPhotoRequested(bool value) { m_photoRequested = value; }
    [[nodiscard]] const QString &photoBase64() const { return m_photoBase64; }
    void setPhotoBase64(const QString &value) { m_photoBase64 = value; }
    [[nodiscard]] const QString &typedProblem() const { return m_typedProblem; }
    void setTypedProblem(const QString &value) { m_typedProblem = value; }
    [[nodiscard]] const QString &studentsMajor() const { return m_studentsMajor; }
    void setStudentsMajor(const QString &value);
    [[nodiscard]] const QString &translationLanguage() const { return m_translationLanguage; }
    void setTranslationLanguage(const QString &value) { m_translationLanguage = value; }
    [[nodiscard]] qint64 TodaysCompleted() const { return m_TodaysCompleted; }
    void setTodaysCompleted(qint64 value);
    [[nodiscard]] qint64 ProgressValue() const { return m_ProgressValue; }
    void setProgressValue(qint64 value);
    [[nodiscard]] const QString &currentVersion() const { return m_currentVersion; }
    void setCurrentVersion(const QString &value);

private:
    // Unset until initializePersistedState; a QPointer because tests replace the shared
    // preferences between launches.
    QPointer<Preferences> m_prefs;

    bool m_expandMenu = true;
    QString m_userName;
    bool m_photoRequested = false;
    QString m_photoBase64;
    QString m_typedProblem;
    QString m_studentsMajor = QStringLiteral("Welcome");
    QString m_translationLanguage = QStringLiteral("arabic");
    qint64 m_TodaysCompleted = 0;
    qint64 m_ProgressValue = 4;
    QString m_currentVersion;
};

} // namespace ivra::base
