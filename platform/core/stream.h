#pragma once

#include "error.h"
#include "resume_later.h"
#include "subscription.h"

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ivra {

template <typename T> class StreamController;

namespace detail {

template <typename T> struct StreamListener {
    std::function<void(const T &)> onData;
    std::function<void(const Error &)> onError;
    std::function<void()> onDone;
    bool active = true;
};

template <typename T> struct StreamCore {
    std::vector<std::shared_ptr<StreamListener<T>>> listeners;
    std::function<void()> onFirstListen;
    std::function<void()> onLastCancel;
    bool closed = false;

    template <typename Fn> void forEach(Fn &&fn)
    {
        // A snapshot, so handlers may listen or cancel while an event is delivered. A stream read
        // event by event (a parser's output) mostly has one listener: that needs no copied list.
        if (listeners.size() == 1) {
            const auto only = listeners.front();
            if (only->active)
                fn(*only);
            return;
        }
        const auto snapshot = listeners;
        for (const auto &listener : snapshot)
            if (listener->active)
                fn(*listener);
    }

    void add(const T &event)
    {
        if (!closed)
            forEach([&](auto &l) {
                if (l.onData)
                    l.onData(event);
            });
    }
    void addError(const Error &error)
    {
        if (!closed)
            forEach([&](auto &l) {
                if (l.onError)
                    l.onError(error);
            });
    }
    void close()
    {
        if (closed)
            return;
        closed = true;
        forEach([](auto &l) {
            if (l.onDone)
                l.onDone();
        });
        listeners.clear();
    }

    void remove(const std::shared_ptr<StreamListener<T>> &listener)
    {
        listener->active = false;
        std::erase(listeners, listener);
        if (listeners.empty() && onLastCancel)
            onLastCancel();
    }
};

} // namespace detail

// A broadcast stream: every listener gets every event from the moment it listens.
// The producer side is StreamController; onFirstListen/onLastCancel let it start and stop work.
template <typename T> class Stream {
public:
    Stream() = default;

    Subscription listen(std::function<void(const T &)> onData, std::function<void(const Error &)> onError = {},
        std::function<void()> onDone = {}) const
    {
        if (!m_core)
            return Subscription();
        auto core = m_core;
        if (core->closed) {
            if (onDone)
                onDone();
            return Subscription();
        }
        auto listener = std::make_shared<detail::StreamListener<T>>(
            detail::StreamListener<T> { std::move(onData), std::move(onError), std::move(onDone) });
        core->listeners.push_back(listener);
        if (core->listeners.size() == 1 && core->onFirstListen)
            core->onFirstListen();
        // The subscription keeps the stream alive, so `source().listen(...)` on a temporary works.
        return Subscription([core, listener] { core->remove(listener); });
    }

    // A stream of fn(event) for each event of this one.
    template <typename Fn> [[nodiscard]] auto map(Fn fn) const -> Stream<std::invoke_result_t<Fn, const T &>>;

    [[nodiscard]] bool isValid() const { return bool(m_core); }

private:
    friend class StreamController<T>;
    template <typename> friend class Stream;
    explicit Stream(std::shared_ptr<detail::StreamCore<T>> core)
        : m_core(std::move(core))
    {
    }
    std::shared_ptr<detail::StreamCore<T>> m_core;
};

template <typename T> class StreamController {
public:
    StreamController()
        : m_core(std::make_shared<detail::StreamCore<T>>())
    {
    }
    ~StreamController() { close(); }
    StreamController(const StreamController &) = delete;
    StreamController &operator=(const StreamController &) = delete;

    [[nodiscard]] Stream<T> stream() const { return Stream<T>(m_core); }
    // The stream, keeping `owner` alive while the stream or a subscription to it is: a stream can
    // own its producer (this controller too) without a forwarding step per event.
    [[nodiscard]] Stream<T> streamOwning(std::shared_ptr<const void> owner) const
    {
        struct Owned {
            std::shared_ptr<const void> owner;
            std::shared_ptr<detail::StreamCore<T>> core;
        };
        auto owned = std::make_shared<Owned>(Owned { std::move(owner), m_core });
        return Stream<T>(std::shared_ptr<detail::StreamCore<T>>(owned, owned->core.get()));
    }
    void setOnFirstListen(std::function<void()> fn) { m_core->onFirstListen = std::move(fn); }
    void setOnLastCancel(std::function<void()> fn) { m_core->onLastCancel = std::move(fn); }
    [[nodiscard]] bool hasListeners() const { return !m_core->listeners.empty(); }
    [[nodiscard]] bool isClosed() const { return m_core->closed; }

    void add(const T &event) { m_core->add(event); }
    void addError(const Error &error) { m_core->addError(error); }
    void close() { m_core->close(); }

private:
    std::shared_ptr<detail::StreamCore<T>> m_core;
};

template <typename T>
template <typename Fn>
auto Stream<T>::map(Fn fn) const -> Stream<std::invoke_result_t<Fn, const T &>>
{
    using U = std::invoke_result_t<Fn, const T &>;
    // The mapped stream listens upstream only while it has listeners itself; the upstream
    // listener holds the mapped core weakly, so nothing keeps itself alive.
    auto core = std::make_shared<detail::StreamCore<U>>();
    std::weak_ptr<detail::StreamCore<U>> weak = core;
    auto upstream = std::make_shared<Subscription>();
    const Stream<T> source = *this;
    core->onFirstListen = [weak, source, fn, upstream] {
        *upstream = source.listen(
            [weak, fn](const T &event) {
                if (auto c = weak.lock())
                    c->add(fn(event));
            },
            [weak](const Error &error) {
                if (auto c = weak.lock())
                    c->addError(error);
            },
            [weak] {
                if (auto c = weak.lock())
                    c->close();
            });
    };
    core->onLastCancel = [upstream] { upstream->cancel(); };
    return Stream<U>(core);
}

// The next event of a stream: its value, or its error; Error{"closed"} when it ends first.
// The waiting coroutine resumes from the event loop, never inside the producer's call.
template <typename T> QCoro::Task<Result<T>> nextEvent(Stream<T> stream)
{
    struct Waiter {
        std::optional<Result<T>> outcome;
        std::coroutine_handle<> handle;
        void settle(Result<T> r)
        {
            if (outcome)
                return;
            outcome.emplace(std::move(r));
            if (auto h = std::exchange(handle, {}))
                resumeLater(h);
        }
    };
    // Awaited through a pointer: the promise may copy what it awaits.
    struct Awaiter {
        Waiter *waiter;
        bool await_ready() const { return waiter->outcome.has_value(); }
        void await_suspend(std::coroutine_handle<> h) { waiter->handle = h; }
        void await_resume() const { }
    };
    auto waiter = std::make_shared<Waiter>();
    std::weak_ptr<Waiter> weak = waiter;
    Subscription sub = stream.listen(
        [weak](const T &v) {
            if (auto w = weak.lock())
                w->settle(Result<T>(v));
        },
        [weak](const Error &e) {
            if (auto w = weak.lock())
                w->settle(Result<T>(e));
        },
        [weak] {
            if (auto w = weak.lock())
                w->settle(Result<T>(Error { QStringLiteral("closed"), {}, {} }));
        });
    co_await Awaiter { waiter.get() };
    // The awaiter resumes only once settle() has set the outcome.
    co_return std::move(*waiter->outcome); // NOLINT(bugprone-unchecked-optional-access)
}

} // namespace ivra
