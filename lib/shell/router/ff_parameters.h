#pragma once

#include "param_value.h"

#include <base/route_params.h>

#include <ui/navigation/route_state.h>

#include <core/value.h>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

namespace ivra::shell {

// One route's parameters: the path parameters, the query and the extra data's map, later ones
// winning, plus the records its asynchronous resolvers read. Copies share their resolved
// values.
class FFParameters {
public:
    FFParameters(ui::RouteState state, ParamResolvers resolvers = {});

    [[nodiscard]] const ui::RouteState &routerState() const { return m_data->state; }
    // The merged parameter map (extra data that is no map counts as empty).
    [[nodiscard]] const ValueMap &parameters() const { return m_data->parameters; }

    // True when there are no parameters, or only the transition info in the extra data.
    [[nodiscard]] bool isEmpty() const;
    // True when a parameter with a resolver holds text still to be resolved.
    [[nodiscard]] bool hasFutures() const;
    // Resolves every such parameter at once; a failing resolver leaves its parameter
    // unresolved. True only when every one produced a record.
    [[nodiscard]] QCoro::Task<bool> completeFutures();

    // A resolved record; else absent for a missing name; else a value that is not text as it
    // is (ready values handed over in the extra data); else the text decoded.
    [[nodiscard]] ParamValue getParam(const QString &paramName, base::ParamType type, bool isList = false,
        const QStringList &collectionNamePath = {}, const base::StructBuilder &structBuilder = {}) const;

private:
    struct Data {
        ui::RouteState state;
        ParamResolvers resolvers;
        ValueMap parameters;
        std::map<QString, RecordPtr> resolvedValues;
    };
    std::shared_ptr<Data> m_data;
};

} // namespace ivra::shell
