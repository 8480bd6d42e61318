/*
 * Keeps settings as a map in memory and mirrors it to one JSON file. Loading fills the map with
 * whatever could be salvaged, and the getters consult that map alone. Changes mark the map dirty
 * and queue one flush() on the event loop, with further flushes at application quit and in the
 * destructor. m_dirty means the map is ahead of the file; m_writeQueued means a flush is already
 * posted.
 */
#include "preferences.h"

#include "json_salvage.h"
#include "log.h"
#include "outside_file.h"
#include "own_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <core/core_log.h>
#include <memory>

namespace ivra {

namespace {
std::unique_ptr<Preferences> g_instance;
// Read only when instance() builds the object; empty selects defaultPath().
QString g_instancePath;
} // namespace

Preferences::Preferences(QString filePath, QObject *parent)
    : QObject(parent)
    , m_path(std::move(filePath))
{
    reload();
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Preferences::flush);
}

Preferences::~Preferences()
{
    // A flush still posted to this object is dropped with it, so pending changes are written here.
    flush();
}

QString Preferences::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/IvraAI/preferences.json");
}

Preferences &Preferences::instance()
{
    if (!g_instance)
        g_instance = std::make_unique<Preferences>(g_instancePath.isEmpty() ? defaultPath() : g_instancePath);
    return *g_instance;
}

void Preferences::setInstancePath(const QString &filePath)
{
    // Destroying the old instance flushes it to its own path first. References obtained from
    // instance() dangle after this.
    g_instance.reset();
    g_instancePath = filePath;
}

void Preferences::reload()
{
    // Changes not flushed yet are lost from memory here; a caller that needs them calls flush()
    // first.
    m_values = {};
    const Result<QByteArray> contents = readOutsideFile(m_path, kMaxFileBytes);
    if (!contents) {
        // A missing file is a first start; one that is there and cannot be read is not.
        const bool unreadable = contents.error().code != codes::kNotFound;
        // Logged only on the change to unreadable, so repeated reloads of the same bad file do not
        // fill the log.
        if (unreadable && !m_unreadable)
            log(lcCore(),
                QStringLiteral("Preferences file %1 cannot be read (%2); using the defaults")
                    .arg(m_path, contents.error().message));
        m_unreadable = unreadable;
        return;
    }
    m_unreadable = false;
    SalvagedObject read = salvageJsonObject(*contents);
    m_values = std::move(read.members);
    if (!read.whole)
        setDamagedFileAside(read.lost);
}

// The next write would replace the damaged file, and with it whatever could not be read; so
// the original goes aside first, and the settings that could be read are written back.
void Preferences::setDamagedFileAside(const QStringList &lost)
{
    // One arg() call with both values: a "%2" inside the path is then not taken for a placeholder.
    const QString what = QStringLiteral("Preferences file %1 is damaged: %2 settings read")
                             .arg(m_path, QString::number(m_values.size()))
        + (lost.isEmpty() ? QString() : QStringLiteral(", unreadable: ") + lost.join(QStringLiteral(", ")));
    const Result<QString> aside = moveAside(m_path);
    if (!aside) {
        // No write is queued here, as it would replace the only copy of the damaged file.
        log(lcCore(), what + QStringLiteral("; ") + aside.error().message);
        return;
    }
    log(lcCore(), what + QStringLiteral("; moved it to ") + *aside);
    if (!m_values.isEmpty())
        scheduleWrite();
}

std::optional<bool> Preferences::getBool(const QString &key) const
{
    const Value *v = m_values.find(key);
    return v && v->isBool() ? std::optional(v->toBool()) : std::nullopt;
}

std::optional<qint64> Preferences::getInt(const QString &key) const
{
    const Value *v = m_values.find(key);
    return v && v->isInt() ? std::optional(v->toInt()) : std::nullopt;
}

std::optional<double> Preferences::getDouble(const QString &key) const
{
    const Value *v = m_values.find(key);
    // Takes whatever isNumber() accepts, not one exact type; hasWrongType() makes the same
    // exception for Double, and the two must agree.
    return v && v->isNumber() ? std::optional(v->toDouble()) : std::nullopt;
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    const Value *v = m_values.find(key);
    return v && v->isString() ? std::optional(v->toString()) : std::nullopt;
}

std::optional<QStringList> Preferences::getStringList(const QString &key) const
{
    const Value *v = m_values.find(key);
    if (!v || !v->isList())
        return std::nullopt;
    QStringList result;
    for (const Value &element : v->toList()) {
        // One element of another type rejects the whole list: ["a", 1] answers absent, while []
        // answers an empty list.
        if (!element.isString())
            return std::nullopt;
        result.append(element.toString());
    }
    return result;
}

bool Preferences::hasWrongType(const QString &key, Value::Type expected) const
{
    const Value *v = m_values.find(key);
    if (!v)
        return false;
    if (expected == Value::Type::Double)
        return !v->isNumber();
    return v->type() != expected;
}

void Preferences::set(const QString &key, Value value)
{
    // The old value is not compared, so setting an equal one still causes a write.
    m_values.insert(key, std::move(value));
    scheduleWrite();
}

void Preferences::remove(const QString &key)
{
    if (m_values.remove(key))
        scheduleWrite();
}

void Preferences::scheduleWrite()
{
    // Set before the early return, so that without an application object a later flush() still
    // writes the change.
    m_dirty = true;
    if (m_writeQueued || !QCoreApplication::instance())
        return;
    // Three changes in one turn post one flush: the first gets here, the other two return above,
    // and the flush writes all three.
    m_writeQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

bool Preferences::flush()
{
    // Cleared before anything can fail, so the next change can post a new flush; after a failed
    // write m_dirty stays true and that flush tries again.
    m_writeQueued = false;
    if (!m_dirty)
        return true;
    // QSaveFile does not create missing folders; if this fails, open() below reports it.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        log(lcCore(), QStringLiteral("Could not write preferences: ") + file.errorString());
        return false;
    }
    file.write(Value(m_values).toJsonText(1).toUtf8());
    // An earlier write error also makes commit() fail, and the previous contents stay until it
    // succeeds.
    if (!file.commit()) {
        log(lcCore(), QStringLiteral("Could not write preferences: ") + file.errorString());
        return false;
    }
    m_dirty = false;
    return true;
}

} // namespace ivra
