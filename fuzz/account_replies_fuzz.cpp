// The accounts services' answers: the identity toolkit's (errors, sign-in tokens, the account's
// profile), the secure-token service's and the sign-in provider's token endpoint. Whatever they
// send, reading it neither crashes nor overflows, and what reaches the screens stays short. The
// first byte is the HTTP status's last two digits over 200 or 400.
#include "fuzz_check.h"

#include <firebase/cloud/cloud_auth.h>
#include <firebase/cloud/google_oauth.h>
#include <firebase/cloud/identity_toolkit.h>
#include <firebase/service_bounds.h>

#include <core/log.h>

#include <cstddef>
#include <cstdint>

using namespace ivra;
using namespace ivra::firebase;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LogCapture quiet;
    const int status = size == 0 ? 200 : (data[0] & 1 ? 400 : 200) + data[0] / 2 % 100;
    const QByteArray body = afterFirstByte(data, size);

    const Error refused = accountsError(status, body);
    fuzzCheck(refused.message.size() <= kMaxServiceMessageUnits + 64);
    const Result<GoogleTokens> google = googleTokensFrom(status, body);
    fuzzCheck(google || google.error().message.size() <= kMaxServiceMessageUnits + 64);

    const Value reply = Value::parseJson(body).value_or(Value());
    if (const std::optional<CloudAuth::Tokens> tokens = CloudAuth::tokensIn(reply))
        fuzzCheck(tokens->expiresAtMicros >= 0);
    const User user = CloudAuth::userIn(reply);
    for (const Timestamp time : { user.creationTime, user.lastSignInTime })
        fuzzCheck(time.micros >= kMinServiceMicros && time.micros <= kMaxServiceMicros);
    return 0;
}
