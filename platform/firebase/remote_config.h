#pragma once

#include <core/error.h>
#include <core/value.h>

#include <QObject>

#include <qcoro/qcorotask.h>

namespace ivra::firebase {

struct RemoteConfigSettings {
    int fetchTimeoutMs = 60000;
    qint64 minimumFetchIntervalMs = 12 * 60 * 60 * 1000;
};

// Remote parameters with in-app defaults. The embedded backend has nothing to fetch, so the
// defaults are what the getters read.
class RemoteConfig final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The default app's remote config.
    [[nodiscard]] static RemoteConfig &instance();

    [[nodiscard]] QCoro::Task<Result<void>> setConfigSettings(RemoteConfigSettings settings);
    [[nodiscard]] QCoro::Task<Result<void>> setDefaults(ValueMap defaults);
    // Whether fetched values were activated; always false here.
    [[nodiscard]] QCoro::Task<Result<bool>> fetchAndActivate();

    [[nodiscard]] const RemoteConfigSettings &settings() const { return m_settings; }

    // Values read as the cloud's parameters are: texts convert ("true"/"1"/"yes"/"on" are true,
    // numbers parse); a missing key or a text that does not convert reads false, "", 0.
    [[nodiscard]] bool getBool(const QString &key) const;
    [[nodiscard]] QString getString(const QString &key) const;
    [[nodiscard]] qint64 getInt(const QString &key) const;
    [[nodiscard]] double getDouble(const QString &key) const;

private:
    RemoteConfigSettings m_settings;
    ValueMap m_defaults;
};

} // namespace ivra::firebase
