#pragma once

#include <concepts>

namespace ivra {

// Lambdas joined into one visitor for std::visit. With no catch-all among them, a variant's new
// alternative does not compile until some lambda takes it.
template <class... Fns> struct Overloaded : Fns... {
    using Fns::operator()...;
};

// For a lambda that takes several alternatives alike: `[](const OneOf<A, B> auto &) {}`.
template <class T, class... Ts>
concept OneOf = (std::same_as<T, Ts> || ...);

} // namespace ivra
