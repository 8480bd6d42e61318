#pragma once

#include <study_sets/engine/api/live_request.h>

#include <QString>

#include <optional>

namespace ivra::ui {
class Router;
}

namespace ivra::study {

// The one way into a live generation: the request waits under a fresh document id until the
// live page ("ivraLive") takes it.
class IvraLive {
public:
    // Reserves a document id in "Quizzes" or "flashcards" (nothing is written), parks the request
    // under it and pushes "ivraLive" with a 280 ms fade. Take the router from the dialog's page
    // before the dialog closes. Gives the reserved id.
    static QString open(ui::Router *router, IvraLiveRequest request);

    // The request parked for id, emptying its slot; each request reaches one page.
    [[nodiscard]] static std::optional<IvraLiveRequest> take(const QString &id);
    [[nodiscard]] static bool isPending(const QString &id);

    // True while a live page for that document is mounted (the ready notification asks first).
    [[nodiscard]] static bool isOnScreen(const QString &id);
    // The live page's own bookkeeping: mounted and unmounted.
    static void setOnScreen(const QString &id, bool onScreen);
};

} // namespace ivra::study
