#pragma once

#include "picked_file.h"

#include <core/error.h>

#include <deque>
#include <optional>

namespace ivra::media {

// The outcomes a fake picker hands out in turn; once they run out the user "dismisses" it.
class ScriptedPicks {
public:
    using Outcome = Result<std::optional<PickedFile>>;

    void enqueue(Outcome outcome) { m_outcomes.push_back(std::move(outcome)); }
    void enqueue(PickedFile file) { enqueue(std::optional<PickedFile>(std::move(file))); }

    Outcome next()
    {
        if (m_outcomes.empty())
            return std::optional<PickedFile>();
        Outcome outcome = std::move(m_outcomes.front());
        m_outcomes.pop_front();
        return outcome;
    }

private:
    std::deque<Outcome> m_outcomes;
};

} // namespace ivra::media
