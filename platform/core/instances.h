#pragma once

#include <vector>

namespace ivra {

// The objects of type T that have joined and not yet left, in the order they joined: for types
// whose instances find each other (the layers under a widget, the tickers in a subtree). Whoever
// makes an object join also makes it leave before it is gone.
template <typename T> std::vector<T *> &instancesOf()
{
    static std::vector<T *> all;
    return all;
}

} // namespace ivra
