#pragma once

#include <concepts>

namespace ivra {

// Lambdas joined into one visitor for std::visit. With no catch-all among them, a variant's new
// alternative does not compile until some lambda takes it.
template <class... Fns> struct Overloaded : Fns... {
    using Fns::operator()...;
};
// Spelled out for the compilers that do not deduce an aggregate's arguments yet.
template <class... Fns> Overloaded(Fns...) -> Overloaded<Fns...>;

// For a lambda that takes several alternatives alike: `[](const OneOf<A, B> auto &) {}`.
template <class T, class... Ts>
concept OneOf = (std::same_as<T, Ts> || ...);

} // namespace ivra
