#include "ff_parameters.h"

#include <base/transition_info.h>

#include <utility>
#include <vector>

namespace ivra::shell {

FFParameters::FFParameters(ui::RouteState state, ParamResolvers resolvers)
    : m_data(std::make_shared<Data>())
{
    m_data->state = std::move(state);
    m_data->resolvers = std::move(resolvers);
    ValueMap &parameters = m_data->parameters;
    for (const auto &[name, value] : m_data->state.pathParameters)
        parameters.insert(name, value);
    for (const auto &[name, value] : m_data->state.queryParameters)
        parameters.insert(name, value);
    for (const auto &[name, value] : m_data->state.extra.toMap())
        parameters.insert(name, value);
}

bool FFParameters::isEmpty() const
{
    const ValueMap &parameters = m_data->parameters;
    return parameters.isEmpty()
        || (parameters.size() == 1 && m_data->state.extra.toMap().contains(base::kTransitionInfoKey));
}

bool FFParameters::hasFutures() const
{
    for (const auto &entry : m_data->resolvers) {
        const Value *value = m_data->parameters.find(entry.first);
        if (value && value->isString())
            return true;
    }
    return false;
}

QCoro::Task<bool> FFParameters::completeFutures()
{
    // Every resolver starts before the first wait, so they run side by side; the shared data
    // keeps the results even if this object goes meanwhile.
    const std::shared_ptr<Data> data = m_data;
    std::vector<std::pair<QString, QCoro::Task<RecordPtr>>> running;
    for (const auto &[name, resolver] : data->resolvers) {
        const Value *value = data->parameters.find(name);
        if (value && value->isString())
            running.emplace_back(name, resolver(value->toString()));
    }
    bool all = true;
    for (auto &[name, task] : running) {
        RecordPtr record = co_await std::move(task);
        if (record)
            data->resolvedValues[name] = std::move(record);
        else
            all = false;
    }
    co_return all;
}

ParamValue FFParameters::getParam(const QString &paramName, base::ParamType type, bool isList,
    const QStringList &collectionNamePath, const base::StructBuilder &structBuilder) const
{
    if (const auto resolved = m_data->resolvedValues.find(paramName); resolved != m_data->resolvedValues.end())
        return resolved->second;
    const Value *value = m_data->parameters.find(paramName);
    if (!value)
        return {};
    if (!value->isString())
        return base::RouteValue(*value);
    return base::deserializeParam(value->toString(), type, isList, collectionNamePath, structBuilder);
}

} // namespace ivra::shell
