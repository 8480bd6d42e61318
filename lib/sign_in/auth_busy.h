#pragma once

namespace ivra::sign_in {

// The sign-in action running on the page, one at a time; the form shows its spinner.
enum class AuthBusy { Idle, Email, Google, Apple };

} // namespace ivra::sign_in
