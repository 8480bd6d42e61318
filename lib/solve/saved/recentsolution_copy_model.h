#pragma once

#include "solution_item.h"

#include <backend/records/ivra_problems_record.h>
#include <shell/widgets/model.h>
#include <ui_kit/lists/paged_feed.h>

#include <functional>
#include <memory>

namespace ivra::backend {
class Session;
}

namespace ivra::solve {

class RecentsolutionCopyWidget;

// The saved-solutions page's state: the live feed of the student's newest solved problems and
// the card builder that remembers what it parsed.
class RecentsolutionCopyModel final : public shell::FlutterFlowModel<RecentsolutionCopyWidget> {
public:
    using Feed = kit::IvraPagedFeed<backend::IvraProblemsRecord>;

    // The window, its page size and its maximum are one number: the list stops at the newest 25.
    static constexpr int kWindow = 25;

    // The feed reads the solutions of session's student in store and calls onChange on every new list; it starts
    // switched off.
    void startFeed(firebase::Firestore &store, const backend::Session &session, std::function<void()> onChange);
    void dispose() override;

    [[nodiscard]] Feed *feed() const { return m_feed.get(); }
    [[nodiscard]] IvraSolutionItemBuilder &items() { return m_items; }

private:
    std::unique_ptr<Feed> m_feed;
    IvraSolutionItemBuilder m_items;
};

} // namespace ivra::solve
