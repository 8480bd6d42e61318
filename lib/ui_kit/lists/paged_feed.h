/*
 * Keeps a limited window on a live query and widens it by listening again with a larger limit.
 * Nothing is queried until setActive(true); from then on each answer replaces the items, clears
 * the loading and unanswered flags, may start a count of the whole, and notifies the screen. A
 * single-shot timer marks the feed unanswered when the source stays silent, and an error does so
 * at once. After dispose(), loadMore and setActive do nothing and late answers are dropped.
 */
#pragma once

#include <core/clock.h>
#include <core/error.h>
#include <core/liveness.h>
#include <core/stream.h>
#include <core/subscription.h>

#include <QString>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace ivra::kit {

// A growing window on a live query: the screen reads items, asks for more page by page and
// switches the window off while its list is hidden. Plain object owned by a screen state.
// A query that sends nothing for kUnansweredMs after listening (a service out of reach on a
// fresh start, with nothing held to show) or fails is unanswered until it answers, so the
// screen says so instead of spinning.
template <typename T> class IvraPagedFeed {
public:
    static constexpr int kUnansweredMs = 8000;

    using Items = std::vector<T>;
    using Source = std::function<Stream<Items>(int limit)>;
    using Count = std::function<QCoro::Task<Result<int>>()>;
    using Key = std::function<QString(const T &)>;

    // Both functions may be left empty. Without count, the total is known only when the list ends
    // inside the window; without key, recount tells windows apart by size alone.
    struct Options {
        int pageSize = 0;
        int maximum = 0;
        Count count = {};
        Key key = {};
    };

    IvraPagedFeed(Source source, std::function<void()> onChange, Options options)
        : m_source(std::move(source))
        , m_onChange(std::move(onChange))
        , m_options(std::move(options))
        , m_limit(m_options.pageSize)
    {
        m_patience.setSingleShot(true);
        QObject::connect(&m_patience, &Timer::timeout, [this] { setUnanswered(true); });
    }
    // The timer and stream callbacks capture this, so the feed must stay at one address.
    IvraPagedFeed(const IvraPagedFeed &) = delete;
    IvraPagedFeed &operator=(const IvraPagedFeed &) = delete;

    [[nodiscard]] const std::optional<Items> &items() const { return m_items; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool unanswered() const { return m_unanswered; }
    [[nodiscard]] int limit() const { return m_limit; }

    [[nodiscard]] bool more() const
    {
        if (!m_items)
            return false;
        if (m_loading)
            return true;
        // A full window suggests more behind it: with a limit of 20 below the maximum, 20 items
        // give true and 19 give false.
        return itemCount() >= m_limit && m_limit < m_options.maximum;
    }

    [[nodiscard]] std::optional<int> total() const
    {
        if (!m_items)
            return std::nullopt;
        // A window that is not full holds the whole list, so its size is the exact total.
        if (!m_loading && itemCount() < m_limit)
            return itemCount();
        if (!m_counted)
            return std::nullopt;
        // The count can lag behind the live items: a count of 18 with 20 items held gives 20.
        return std::max(*m_counted, itemCount());
    }

    void loadMore(bool all = false)
    {
        if (m_disposed || m_loading || !m_items || itemCount() < m_limit || m_limit >= m_options.maximum)
            return;
        // With pages of 20 and a maximum of 50, the limit goes 20, 40, 50.
        m_limit = all ? m_options.maximum : std::min(m_limit + m_options.pageSize, m_options.maximum);
        m_loading = true;
        // While inactive only the limit grows; the next setActive(true) listens with it.
        if (m_active)
            listen();
    }

    void setActive(bool on)
    {
        if (m_disposed || on == m_active)
            return;
        m_active = on;
        if (on) {
            listen();
        } else {
            // The items stay, so the list still has content to show when it is switched on again.
            m_subscription.cancel();
            m_patience.stop();
        }
    }

    void dispose()
    {
        m_disposed = true;
        m_subscription.cancel();
        m_patience.stop();
    }

private:
    using Signature = std::tuple<int, QString, QString>;

    [[nodiscard]] int itemCount() const { return int(m_items->size()); }

    void listen()
    {
        m_subscription.cancel();
        // Started before listening, so that an answer delivered at once can stop it. A feed
        // already unanswered needs no timer, as only an answer clears that flag.
        if (!m_unanswered)
            m_patience.start(kUnansweredMs);
        m_subscription = m_source(m_limit).listen(
            [this](const Items &items) {
                if (m_disposed)
                    return;
                m_patience.stop();
                m_items = items;
                m_loading = false;
                m_unanswered = false;
                recount();
                m_onChange();
            },
            [this](const Error &) {
                if (!m_disposed)
                    setUnanswered(true);
            });
    }

    void setUnanswered(bool on)
    {
        m_patience.stop();
        if (on == m_unanswered)
            return;
        m_unanswered = on;
        m_onChange();
    }

    [[nodiscard]] QString keyAt(std::size_t index) const
    {
        if (!m_options.key || m_items->empty())
            return {};
        return m_options.key((*m_items)[index]);
    }

    // Counts only for a full window whose size, first key or last key differs from the last one
    // counted. One count runs at a time; changes that arrive meanwhile are picked up when runCount
    // calls this again.
    void recount()
    {
        if (!m_items || !m_options.count || m_counting || itemCount() < m_limit)
            return;
        Signature signature { itemCount(), keyAt(0), keyAt(m_items->empty() ? 0 : m_items->size() - 1) };
        if (signature == m_lastSignature)
            return;
        m_lastSignature = std::move(signature);
        m_counting = true;
        runCount(this);
    }

    static QCoro::Task<> runCount(IvraPagedFeed *self)
    {
        // The feed may be destroyed during the await, so the watcher is taken before it and
        // checked before self is touched again.
        const auto watcher = self->m_liveness.watch();
        const Result<int> counted = co_await self->m_options.count();
        if (!watcher)
            co_return;
        // A failed count leaves the earlier number standing, and the stored signature holds back
        // another attempt until the window changes.
        if (counted)
            self->m_counted = *counted;
        self->m_counting = false;
        if (self->m_disposed)
            co_return;
        self->m_onChange();
        self->recount();
    }

    Source m_source;
    std::function<void()> m_onChange;
    Options m_options;
    int m_limit;
    std::optional<Items> m_items;
    bool m_loading = false;
    bool m_active = false;
    bool m_disposed = false;
    Subscription m_subscription;
    std::optional<int> m_counted;
    std::optional<Signature> m_lastSignature;
    bool m_counting = false;
    bool m_unanswered = false;
    Timer m_patience;
    Liveness m_liveness;
};

} // namespace ivra::kit
