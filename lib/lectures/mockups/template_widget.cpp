#include "template_widget.h"

#include <shell/media/flutter_flow_audio_player.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/theme/theme.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::lectures {

namespace {

constexpr int kSideMargin = 12;
constexpr int kCardStretch = 1000;

// The sample as a file URL; empty when the asset is missing, so the card shows but cannot play.
QUrl sampleUrl()
{
    const QString path = kit::ivraAssetPath(QString::fromLatin1(TemplateWidget::kSampleAudio));
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

} // namespace

TemplateWidget::TemplateWidget(media::Media &media, QWidget *parent)
    : MockupPage(parent)
    , m_model(shell::createModel<TemplateModel>(this))
{
    const auto &theme = kit::FlutterFlowTheme::of();
    m_player = new shell::FlutterFlowAudioPlayer(
        {
            .audio = sampleUrl(),
            .trackId = QString::fromLatin1(kSampleTrackId),
            .title = QString::fromLatin1(kSampleTitle),
            .titleTextStyle = theme.titleLarge(),
            .playbackDurationTextStyle = theme.labelMedium(),
            .fillColor = theme.primaryBackground(),
            .playbackButtonColor = theme.primary(),
            .activeTrackColor = theme.primary(),
            .inactiveTrackColor = theme.alternate(),
        },
        media, this);
    m_player->setMaximumWidth(kColumnWidth);
    // Centred: the card takes nearly all the width up to its maximum, the spacers the rest.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_player, kCardStretch);
    row->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    column->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}

void TemplateWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kit::FlutterFlowTheme::of().secondaryBackground());
}

} // namespace ivra::lectures
