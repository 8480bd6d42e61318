/*
 * Centres a single glow button on a backdrop; tapping it opens the recording sheet for that page.
 */
#include "recordings_stand_in.h"

#include <lectures/api/recording_sheet.h>
#include <lectures/recording_sheet/recording_texts.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/glow_button.h>

#include <QVBoxLayout>

namespace ivra::shell {

namespace {
constexpr uint kMicIcon = 0xF8BD;
constexpr int kSideMargin = 24;
constexpr int kButtonMaxWidth = 420;
} // namespace

QWidget *recordingsStandInPage()
{
    // Has no parent yet, so the caller takes ownership; the layout and the button are deleted with
    // it.
    auto *page = new kit::IvraBackdrop;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    column->addStretch(1);
    // The handler may hold page as a plain pointer because the button is its child.
    auto *record = new kit::IvraGlowButton(page, kit::kGlowButtonStyle,
        { .label = lectures::recording::_x(QStringLiteral("title")),
            .onTap = [page] { (void)lectures::showRecordingSheet(page); },
            .icon = kMicIcon });
    record->setMaximumWidth(kButtonMaxWidth);
    column->addWidget(record, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

} // namespace ivra::shell
