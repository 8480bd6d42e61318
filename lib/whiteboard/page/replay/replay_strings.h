#pragma once

#include <QString>

namespace ivra::whiteboard {

// The replay sheet's texts: Arabic when the page is Arabic, else English.
class WbReplayStrings {
public:
    explicit WbReplayStrings(bool isAr)
        : m_isAr(isAr)
    {
    }

    // "1 step", "7 steps"; Arabic has its own forms for one, two, three to ten and the rest.
    [[nodiscard]] QString steps(int n) const;
    [[nodiscard]] QString part(int n) const;
    [[nodiscard]] QString partOf(int n, int m) const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    // The button's label with the first part or a later one selected.
    [[nodiscard]] QString play(bool fromStart) const;

private:
    [[nodiscard]] QString pick(const char *ar, const char *en) const;

    bool m_isAr;
};

} // namespace ivra::whiteboard
