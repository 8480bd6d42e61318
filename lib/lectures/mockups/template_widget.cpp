#include "template_widget.h"

#include <shell/media/flutter_flow_audio_player.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/theme/theme.h>

#include <QHBoxLayout>
#include <QPainter>

namespace ivra::lectures {

namespace {

constexpr int kSideMargin = 12;

// The sample as a file URL; empty when the asset is missing, so the card shows but cannot play.
QUrl sampleUrl()
{
    const QString path = kit::ivraAssetPath(QString::fromLatin1(TemplateWidget::kSampleAudio));
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

} // namespace

TemplateWidget::TemplateWidget(QWidget *parent)
    : MockupPage(parent)
    , m_model(shell::createModel<TemplateModel>(this))
{
    const auto &theme = shell::FlutterFlowTheme::of();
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
        this);
    m_player->setMaximumWidth(kColumnWidth);
    m_player->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    row->addWidget(m_player, 0, Qt::AlignCenter);
}

void TemplateWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), shell::FlutterFlowTheme::of().secondaryBackground());
}

} // namespace ivra::lectures
