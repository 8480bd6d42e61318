/*
 * Wraps the kit's edit sheet for one recording and connects its rename and delete callbacks to the
 * backend. Both callbacks start a coroutine whose result goes back to the sheet.
 */
#include "editor_recording_widget.h"

#include <backend/files/student_folders.h>

#include <QVBoxLayout>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>

namespace ivra::lectures {

namespace {

// Coroutines of their own, so nothing they use lives in a lambda that may go first. What they
// await is named: GCC 12 destroys co_await temporaries twice.
QCoro::Task<Result<void>> rename(firebase::DocumentRef reference, QString name)
{
    // The map is built from the title alone; name is moved into it, as the coroutine owns its
    // copy.
    ValueMap fields = backend::createRecordingRecordData({ .title = std::move(name) });
    co_return co_await reference.update(std::move(fields));
}

QCoro::Task<Result<void>> remove(backend::AppHandle app, firebase::DocumentRef reference)
{
    co_return co_await backend::removeLecture(app, reference);
}

} // namespace

EditorRecordingWidget::EditorRecordingWidget(
    QWidget *parent, backend::AppHandle app, const backend::RecordingRecord &record, ui::Haptics *haptics)
    : QWidget(parent)
    , m_text(new kit::IvraEditSheet::TextController(QString(), this))
{
    // Copied out of record, so the callbacks hold their own reference and may run after the
    // caller's record is gone.
    const firebase::DocumentRef reference = record.reference();
    m_sheet = new kit::IvraEditSheet(this,
        {
            .name = record.title(),
            .controller = m_text,
            .onRename = [reference](QString name) { return rename(reference, std::move(name)); },
            .onDelete = [app, reference] { return remove(app, reference); },
            .icon = icons::round::kGraphicEq,
            .accent = kit::kCyan,
            .haptics = haptics,
        });
    // Without margins the sheet fills this widget to its edges.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sheet);
}

} // namespace ivra::lectures
