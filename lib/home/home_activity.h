#pragma once

#include <QString>

namespace ivra::home {

// What a row of the home tab's recent list stands for, in the order of its styling table.
enum class IvraActivityKind { lesson, cards, quiz, solution, recording };

// One row of the recent list.
struct IvraActivity {
    IvraActivityKind kind = IvraActivityKind::solution;
    QString title; // may be empty for lessons and recordings
    QString ago; // relative age in the app language; may be empty
    QString sub; // a count or a subject; may be empty

    friend bool operator==(const IvraActivity &, const IvraActivity &) = default;
};

} // namespace ivra::home
