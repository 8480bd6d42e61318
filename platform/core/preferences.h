#pragma once

#include "value.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra {

// Typed key-value preferences in one JSON file (by default under the user's config folder).
// Getters answer absent both for a missing key and for a value of another type, so a caller
// keeps its default; hasWrongType() tells the two apart. Setters change memory at once and
// write the file soon after without being awaited; the destructor and flush() write what is
// still pending, so nothing is lost on a normal exit. A damaged file gives up only what cannot
// be read, and is moved aside as "<file>.broken-<date>" before anything is written over it; what
// cannot be read at all (a link, a FIFO, a folder, a file past the cap) goes aside the same way
// and the settings start afresh. A write replaces what is at the path, a link never followed.
class Preferences final : public QObject {
    Q_OBJECT
public:
    // Far above what the app's settings take: a larger file is not read (it is unreadable).
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    explicit Preferences(QString filePath, QObject *parent = nullptr);
    ~Preferences() override;

    // The app's shared instance, stored as IvraAI/preferences.json in the config folder.
    [[nodiscard]] static Preferences &instance();
    // Tests point the shared instance at their own file (empty path: back to the default).
    static void setInstancePath(const QString &filePath);
    [[nodiscard]] static QString defaultPath();

    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const;
    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const { return m_values.contains(key); }
    [[nodiscard]] bool hasWrongType(const QString &key, Value::Type expected) const;
    [[nodiscard]] QStringList keys() const { return m_values.keys(); }

    void setBool(const QString &key, bool value) { set(key, value); }
    void setInt(const QString &key, qint64 value) { set(key, value); }
    void setDouble(const QString &key, double value) { set(key, value); }
    void setString(const QString &key, const QString &value) { set(key, value); }
    void setStringList(const QString &key, const QStringList &value) { set(key, value); }
    void remove(const QString &key);
    // Re-reads the file (another process may have written it).
    void reload();

    // Writes pending changes now; false when the file could not be written.
    bool flush();
    // What was at the path could not be read and went aside, so the defaults stand in.
    [[nodiscard]] bool unreadable() const { return m_unreadable; }
    [[nodiscard]] const QString &filePath() const { return m_path; }

private:
    void set(const QString &key, Value value);
    void scheduleWrite();
    void setDamagedFileAside(const QStringList &lost);
    // Moves what is at the path aside and logs what with where it went; false when it stayed.
    bool setAside(const QString &what);

    QString m_path;
    ValueMap m_values;
    bool m_dirty = false;
    bool m_unreadable = false;
    bool m_writeQueued = false;
};

} // namespace ivra
