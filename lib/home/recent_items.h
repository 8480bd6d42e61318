#pragma once

#include "home_activity.h"

#include <backend/records/flashcards_record.h>
#include <backend/records/ivra_problems_record.h>
#include <backend/records/quizzes_record.h>
#include <backend/records/recording_record.h>
#include <whiteboard/api/whiteboard_api.h>

#include <ui/navigation/route_state.h>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace ivra {
class Clock;
}

namespace ivra::home {

// Where a tap on a recent row leads: a route with its query, or (for a lesson) the whiteboard
// tab opened on lessonId.
struct RecentTarget {
    QString route;
    ui::ParameterList query;
    QString lessonId;
};

struct RecentEntry {
    QDateTime date; // for sorting; the epoch start when the record has none
    IvraActivity activity;
    RecentTarget target;
};

// What the four feeds and the lesson list hold now; a feed without its first answer is absent.
struct RecentSources {
    std::optional<std::vector<backend::IvraProblemsRecord>> solutions;
    std::optional<std::vector<backend::QuizzesRecord>> quizzes;
    std::optional<std::vector<backend::FlashcardsRecord>> cards;
    std::optional<std::vector<backend::RecordingRecord>> recordings;
    std::optional<std::vector<whiteboard::SessionSummary>> lessons;
};

inline constexpr int kRecentMax = 6;

// The six newest items of all kinds, newest first, aged by clock; absent while no feed has
// answered. Solutions, quizzes and sets without a title are left out; recordings and lessons stay
// untitled.
[[nodiscard]] std::optional<std::vector<RecentEntry>> recentItems(const RecentSources &sources, const Clock &clock);

// "5 minutes ago" by clock in the app language; empty for none or a time at or before the epoch
// start.
[[nodiscard]] QString _ago(const std::optional<QDateTime> &when, const Clock &clock);

// Where a flashcard set opens: "FlashcardBackend" with its text and its question items.
[[nodiscard]] RecentTarget flashcardSetTarget(const QString &fullCardDetails);

} // namespace ivra::home
