#pragma once

#include <QMap>

#include <optional>

namespace ivra::study {

// What a player shows translated: one translation per item (question or card), made when the
// student asks for it and kept until they pick another language; shown while switched on.
template <typename T> class Translations {
public:
    [[nodiscard]] bool shown() const { return m_shown; }
    void setShown(bool on) { m_shown = on; }
    // A translation is being made: the button shows it and takes no tap.
    [[nodiscard]] bool busy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

    [[nodiscard]] std::optional<T> of(int index) const
    {
        const auto it = m_items.constFind(index);
        return it == m_items.cend() ? std::nullopt : std::optional<T>(*it);
    }
    // The item's translation while switched on and made.
    [[nodiscard]] std::optional<T> shownOf(int index) const { return m_shown ? of(index) : std::nullopt; }
    void store(int index, T translation) { m_items.insert(index, std::move(translation)); }
    void clear() { m_items.clear(); }

private:
    QMap<int, T> m_items;
    bool m_shown = false;
    bool m_busy = false;
};

} // namespace ivra::study
