/*
 * Builds two versions of the recording-summary screen from route parameters. Each build function
 * reads the transcript, then hands it with the device's haptics to a constructor that picks the
 * key set and the card's body for the shared base page. One version shows a fixed translated body
 * and merely keeps the transcript; the other shows the transcript itself.
 */
#include "summary_mockups.h"

#include <lectures/lecture_page/lecture_page_services.h>

#include <ui/device/device.h>

namespace ivra::lectures {

namespace {

const RecordingSummaryKeys kRecordingsummaryKeys { "ih9mtdg6", "w5ww1j0h", "nv4wg2b2", "1f2jmleh", "nz5rg6pw",
    "n8y6q9ud", "u1dzqwss", "mkbr3sg4", "rnvc0c8j", "fop0fo42", "v4iiiemx", "29m6lplp", "nrt42e57" };
const RecordingSummaryKeys kSummaryRecording2Keys { "b2zs52xn", "k7ar5bbq", "darnknqm", "prjrali9", "r0jd3wbh",
    "ns3libf9", "kk9rauyg", "t06ejk1o", "ueo0jg37", "y2h9godu", "0ogrlx4r", "g1ktok5a", "kzw9ijdi" };
constexpr char kRecordingsummaryBody[] = "fglckk7d";

// The route's "transcript", empty when it gives none.
QString transcriptParam(const shell::FFParameters &params)
{
    // A value that is absent or not a string ends up as an empty string, so callers need only one
    // test, isEmpty().
    const Value value = params.getParam(QStringLiteral("transcript"), base::ParamType::String).value();
    return value.isString() ? value.toString() : QString();
}

} // namespace

RecordingsummaryWidget::RecordingsummaryWidget(QWidget *parent, QString transcript, ui::Haptics *haptics)
    : RecordingSummaryPage(parent, kRecordingsummaryKeys, keyedText(kRecordingsummaryBody), haptics)
    , m_transcript(std::move(transcript))
    , m_model(shell::createModel<RecordingsummaryModel>(this))
{
}

QWidget *RecordingsummaryWidget::build(const shell::FFParameters &params, const LecturePageServices &services)
{
    // The page is created without a parent, so the receiver of the pointer has to place it in a
    // widget tree or delete it.
    return new RecordingsummaryWidget(nullptr, transcriptParam(params), &services.device.haptics());
}

// A missing transcript and an empty one look the same here, and both give the default body.
SummaryRecording2Widget::SummaryRecording2Widget(QWidget *parent, QString transcript, ui::Haptics *haptics)
    : RecordingSummaryPage(parent, kSummaryRecording2Keys,
        transcript.isEmpty() ? QString::fromLatin1(kDefaultTranscript) : transcript, haptics)
    , m_model(shell::createModel<SummaryRecording2Model>(this))
{
}

QWidget *SummaryRecording2Widget::build(const shell::FFParameters &params, const LecturePageServices &services)
{
    return new SummaryRecording2Widget(nullptr, transcriptParam(params), &services.device.haptics());
}

} // namespace ivra::lectures
