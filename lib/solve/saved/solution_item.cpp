/*
 * Turns a stored record into the display strings of a card, and picks the cards a search query
 * leaves visible. The two halves meet in the search key: the builder lower-cases it, the matcher
 * lower-cases the query, and a plain substring test then ignores case.
 */
#include "solution_item.h"

#include <backend/records/ivra_problems_record.h>
#include <base/answer_parsers.h>
#include <i18n/localizations.h>
#include <shell/widgets/date_format.h>
#include <ui_kit/lists/preview.h>

#include <QDateTime>

namespace ivra::solve {

namespace {
const QString kNoHeading = QString::fromUtf16(u"…");
}

IvraSolutionItem IvraSolutionItemBuilder::item(const backend::IvraProblemsRecord &record, const Clock &clock)
{
    const QString detailed = record.detailedSolution();
    const Parsed parsed = m_memo.of(record.reference().id(), detailed, [&detailed] {
        const QString title = base::extractTitle(detailed).value_or(QString()).trimmed();
        const QString subject = base::extractSubject(detailed).value_or(QString()).trimmed();
        const QString content = base::extractContent(detailed).value_or(QString()).trimmed();
        // A title of nothing but spaces was trimmed to empty, so it falls through to the subject
        // and then to the ellipsis; the heading is never blank.
        const QString heading = !title.isEmpty() ? title : !subject.isEmpty() ? subject : kNoHeading;
        const QString preview = kit::ivraPreview(content.isEmpty() ? detailed : content);
        // The key takes the whole detailed text, so a search also finds words that the preview
        // leaves out.
        return Parsed { heading, subject, preview, (title + u' ' + subject + u' ' + detailed).toLower() };
    });

    QString dateLabel;
    if (const auto &created = record.timeCreated())
        dateLabel = shell::relativeDateTime(created->toDateTime(), i18n::FFLocalizations::of().languageCode(), clock);
    return { parsed.heading, parsed.subject, parsed.preview, dateLabel, record.timeReq(), parsed.searchKey };
}

std::vector<int> matchingSolutionItems(const std::vector<IvraSolutionItem> &items, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    std::vector<int> hits;
    for (int i = 0; i < int(items.size()); ++i)
        if (needle.isEmpty() || items[std::size_t(i)].searchKey.contains(needle))
            hits.push_back(i);
    return hits;
}

} // namespace ivra::solve
