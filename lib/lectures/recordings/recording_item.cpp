/*
 * Turns recording records into list cards and finds the cards that match a search. item() takes
 * the costlier texts from the memo and reads date and length directly; matchingRecordings() then
 * searches the text prepared there.
 */
#include "recording_item.h"

#include "lecture_meta.h"

#include <lectures/api/lecture_title.h>

#include <backend/records/recording_record.h>
#include <ui_kit/lists/preview.h>

#include <QHashFunctions>

namespace ivra::lectures {

IvraRecordingItem IvraRecordingItemBuilder::item(const backend::RecordingRecord &record)
{
    const QString title = record.title();
    const QString summary = record.summary();
    const QString transcript = record.transcript();
    // Summary and transcript enter as length and hash, so the check does not compare the long
    // texts themselves.
    const Signature signature { title, summary.size(), qHash(summary), transcript.size(), qHash(transcript) };
    const Derived derived = m_memo.of(record.reference().id(), signature, [&] {
        return Derived {
            .title = lectureListTitle(title),
            .preview = kit::ivraPreview(summary),
            .summarized = !summary.trimmed().isEmpty(),
            .searchText = (title + u' ' + summary + u' ' + transcript).toLower(),
        };
    });

    QString dateText;
    if (const auto &time = record.time())
        dateText = lectureDateText(time->toDateTime());
    return { derived.title, dateText, lectureLengthText(record.timer()), derived.preview, derived.summarized,
        derived.searchText };
}

std::vector<int> matchingRecordings(const std::vector<IvraRecordingItem> &items, const QString &query)
{
    // Lower-cased like searchText, so " Bio " finds "Biology"; contains() matches inside words
    // too.
    const QString needle = query.trimmed().toLower();
    std::vector<int> hits;
    for (int i = 0; i < int(items.size()); ++i)
        if (needle.isEmpty() || items[std::size_t(i)].searchText.contains(needle))
            hits.push_back(i);
    return hits;
}

} // namespace ivra::lectures
