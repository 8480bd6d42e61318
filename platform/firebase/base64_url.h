#pragma once

#include <QByteArray>

namespace ivra::firebase {

// The URL-safe alphabet without padding, as tokens and signed web tokens carry it.
inline constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace ivra::firebase
