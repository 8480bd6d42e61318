#pragma once

#include <core/error.h>
#include <core/value.h>

#include <ui/navigation/route_state.h>

#include <QString>

namespace ivra::backend {

// The parameters a tapped notification opens one page with.
struct ParameterData {
    ValueMap requiredParams; // route path parameters: texts, none in this app
    ValueMap allParams;

    // The required parameters that are present, as the route's path parameters.
    [[nodiscard]] ui::ParameterList pathParameters() const;
    // Every present parameter, as the route's extra data.
    [[nodiscard]] ValueMap extra() const;

    [[nodiscard]] static ParameterData none() { return {}; }
};

// How a plain notification parameter is read. Notification data comes from outside the app, so
// every value is checked against the kind the page expects.
enum class PushParamKind { Text, Bool, Int };

// The "parameterData" member of a notification's data decoded as a JSON object: empty when it is
// absent, no text or empty, and when it is malformed JSON or not an object (logged as "Error
// parsing parameter data: why"), so the page opens without parameters.
[[nodiscard]] ValueMap getInitialParameterData(const ValueMap &data);

// The named parameter; a null Value when it is absent, or when it is not of kind (logged as
// "Error parsing parameter "name": why").
[[nodiscard]] Value getParameter(const ValueMap &data, const QString &paramName, PushParamKind kind);

// The named parameter as a document of collection: absent when the name is not there; an error
// unless the value is the text "collection/id" with an id free of "/", ".." and "%", so a
// notification can never point a page at a document elsewhere.
[[nodiscard]] Result<std::optional<DocumentReference>> getReferenceParameter(
    const ValueMap &data, const QString &paramName, const QString &collection);

} // namespace ivra::backend
