#pragma once

#include <core/stream.h>
#include <core/subscription.h>

#include <functional>
#include <memory>

namespace ivra::firebase {

// A broadcast stream whose producer runs only while the stream has listeners: `start` is called
// on the first listen with the controller to emit through, and the subscription it returns is
// cancelled when the last listener leaves.
template <typename T> Stream<T> makeLiveStream(std::function<Subscription(std::weak_ptr<StreamController<T>>)> start)
{
    auto controller = std::make_shared<StreamController<T>>();
    auto running = std::make_shared<Subscription>();
    std::weak_ptr<StreamController<T>> weak = controller;
    controller->setOnFirstListen([weak, running, start] { *running = start(weak); });
    controller->setOnLastCancel([running] { running->cancel(); });
    // The returned stream owns the controller while the controller's own hooks hold it weakly, so
    // a stream that nobody keeps frees everything.
    return controller->streamOwning(controller);
}

} // namespace ivra::firebase
