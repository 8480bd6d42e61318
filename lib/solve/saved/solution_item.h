#pragma once

#include <ui_kit/lists/text_memo.h>

#include <QString>

#include <vector>

namespace ivra {
class Clock;
}
namespace ivra::backend {
class IvraProblemsRecord;
}

namespace ivra::solve {

// One card of the saved solutions.
struct IvraSolutionItem {
    QString heading;
    QString subject;
    QString preview;
    QString dateLabel; // may be empty
    qint64 solvedInSeconds = 0;
    QString searchKey; // lower-cased

    friend bool operator==(const IvraSolutionItem &, const IvraSolutionItem &) = default;
};

// Builds the cards of solved-problem records. The parsed parts are kept per document and only
// parsed again when its detailed solution changes; the date and the seconds are read anew on
// every build, so the relative date stays current.
class IvraSolutionItemBuilder {
public:
    static constexpr int kMemoCapacity = 400;

    // The date reads how long ago by clock.
    [[nodiscard]] IvraSolutionItem item(const backend::IvraProblemsRecord &record, const Clock &clock);

private:
    struct Parsed {
        QString heading;
        QString subject;
        QString preview;
        QString searchKey;
    };
    kit::IvraTextMemo<Parsed> m_memo { kMemoCapacity };
};

// The positions of the items whose search key holds the query (trimmed, lower-cased); every
// position for an empty query.
[[nodiscard]] std::vector<int> matchingSolutionItems(const std::vector<IvraSolutionItem> &items, const QString &query);

} // namespace ivra::solve
