#pragma once

#include <core/stream.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <vector>

namespace ivra::firebase {

// Streams of a value that changes: each stream() is a new stream whose listeners first hear
// current() — from the event loop, read when it is delivered — and then every add(). The owner
// keeps the streams, so a listener of a temporary stream keeps hearing; a stream whose listeners
// have all left may be ended the next time a stream is made. Call stream() once per listener.
template <typename T> class CurrentValueStreams {
public:
    explicit CurrentValueStreams(std::function<T()> current)
        : m_current(std::move(current))
    {
    }

    [[nodiscard]] Stream<T> stream()
    {
        std::erase_if(m_entries, [](const auto &e) { return e->listened && !e->controller.hasListeners(); });
        auto entry = std::make_shared<Entry>();
        std::weak_ptr<Entry> weak = entry;
        entry->controller.setOnFirstListen([weak, current = m_current] {
            if (auto e = weak.lock())
                e->listened = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak, current] {
                    const auto e = weak.lock();
                    if (!e || e->started || !e->controller.hasListeners())
                        return;
                    e->started = true;
                    e->controller.add(current());
                },
                Qt::QueuedConnection);
        });
        // A listener that comes back later starts again with the value of that moment.
        entry->controller.setOnLastCancel([weak] {
            if (auto e = weak.lock())
                e->started = false;
        });
        m_entries.push_back(entry);
        return entry->controller.stream();
    }

    // Tells every started stream; one still waiting for its first value reads it fresh instead.
    void add(const T &event)
    {
        const auto entries = m_entries; // a listener may make or end streams meanwhile
        for (const auto &e : entries)
            if (e->started)
                e->controller.add(event);
    }

private:
    struct Entry {
        StreamController<T> controller;
        bool listened = false;
        bool started = false;
    };

    std::function<T()> m_current;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

} // namespace ivra::firebase
