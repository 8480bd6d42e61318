#include "set_editors.h"

#include <backend/records/flashcards_record.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>

#include <QVBoxLayout>

namespace ivra::study {

namespace {

kit::IvraEditSheet *wrap(QWidget *host, kit::IvraEditSheet::Options options)
{
    auto *sheet = new kit::IvraEditSheet(host, std::move(options));
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sheet);
    return sheet;
}

// Coroutines of their own, so nothing they use lives in a lambda that may go first.
QCoro::Task<Result<void>> writeFields(firebase::DocumentRef reference, ValueMap fields)
{
    co_return co_await reference.update(std::move(fields));
}

QCoro::Task<Result<void>> removeSet(firebase::DocumentRef reference)
{
    co_return co_await reference.remove();
}

} // namespace

EditorQuizzesWidget::EditorQuizzesWidget(QWidget *parent, backend::QuizzesRecord record, ui::Haptics *haptics)
    : QWidget(parent)
    , m_text(new kit::IvraEditSheet::TextController(QString(), this))
{
    const firebase::DocumentRef reference = record.reference();
    m_sheet = wrap(this,
        {
            .name = record.subject(),
            .controller = m_text,
            .onRename =
                [reference](QString name) {
                    return writeFields(reference, backend::createQuizzesRecordData({ .subject = name }));
                },
            .onDelete = [reference] { return removeSet(reference); },
            .icon = icons::round::kQuiz,
            .accent = kit::kAmber,
            .haptics = haptics,
        });
}

EditorFlashcardsWidget::EditorFlashcardsWidget(
    QWidget *parent, firebase::DocumentRef reference, QString subject, ui::Haptics *haptics)
    : QWidget(parent)
    , m_text(new kit::IvraEditSheet::TextController(QString(), this))
{
    m_sheet = wrap(this,
        {
            .name = std::move(subject),
            .controller = m_text,
            .onRename =
                [reference](QString name) {
                    return writeFields(reference, backend::createFlashcardsRecordData({ .subject = name }));
                },
            .onDelete = [reference] { return removeSet(reference); },
            .icon = icons::round::kStyle,
            .accent = kit::kPink,
            .haptics = haptics,
        });
}

} // namespace ivra::study
