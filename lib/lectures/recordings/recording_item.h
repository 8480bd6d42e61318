#pragma once

#include <ui_kit/lists/text_memo.h>

#include <QString>

#include <tuple>
#include <vector>

namespace ivra::backend {
class RecordingRecord;
}

namespace ivra::lectures {

// One card of the recordings list.
struct IvraRecordingItem {
    QString title;
    QString dateText; // empty when the recording has no time
    QString lengthText; // empty for no length
    QString preview; // empty when there is no summary
    bool summarized = false;
    QString searchText; // lower-cased

    friend bool operator==(const IvraRecordingItem &, const IvraRecordingItem &) = default;
};

// Builds the cards of recording records. Title, preview and search text are kept per document
// and rebuilt only when the title, the summary or the transcript change; date and length are
// read anew on every build.
class IvraRecordingItemBuilder {
public:
    static constexpr int kMemoCapacity = 150;

    [[nodiscard]] IvraRecordingItem item(const backend::RecordingRecord &record);

private:
    struct Derived {
        QString title;
        QString preview;
        bool summarized = false;
        QString searchText;
    };
    using Signature = std::tuple<QString, qsizetype, size_t, qsizetype, size_t>;
    kit::IvraTextMemo<Derived, Signature> m_memo { kMemoCapacity };
};

// The positions of the items whose search text holds the query (trimmed, lower-cased), in list
// order; every position for an empty query.
[[nodiscard]] std::vector<int> matchingRecordings(const std::vector<IvraRecordingItem> &items, const QString &query);

} // namespace ivra::lectures
