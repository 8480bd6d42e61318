#pragma once

#include <backend/push/push_parameters.h>

#include <core/error.h>
#include <core/value.h>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::app {

// The pages a tapped notification may open, by route name; a name the route table does not
// have yet is looked up there all the same, so it fares as any unbuilt route does.
[[nodiscard]] QStringList pushPageNames();

// The parameters of pageName built from the notification's decoded parameter map; absent for a
// page outside the map, an error when a parameter names a document the page must not open.
[[nodiscard]] std::optional<QCoro::Task<Result<backend::ParameterData>>> buildPushParameters(
    const QString &pageName, ValueMap parameters);

} // namespace ivra::app
