/*
 * Copies a step's recorded line to a playable file, loads it and plays it, giving up quietly when
 * a stage fails. The current asset acts as the ticket: say sets it before waiting, and a later
 * say, stop or dispose changes it, so an outdated line ends at its next check.
 */
#include "voice_guide.h"

#include <onboarding/flow/onboarding_steps.h>
#include <ui_kit/kit/asset_path.h>
#include <whiteboard/api/wb_audio.h>

#include <QFile>

namespace ivra::onboarding {

VoiceGuide::VoiceGuide(media::Media &media, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_media(media)
    , m_clock(clock)
{
}

VoiceGuide::~VoiceGuide()
{
    dispose();
}

QCoro::Task<> VoiceGuide::say(QString lang, QString step)
{
    if (m_disposed)
        co_return;
    QPointer<VoiceGuide> self(this);
    const QString asset = voiceAsset(lang, step);
    m_current = asset;
    if (!m_player)
        m_player = whiteboard::createWbAudio(m_media, m_clock, this);
    m_player->stop();
    QString path = m_files.value(asset);
    if (path.isEmpty()) {
        QFile file(kit::ivraAssetPath(asset));
        if (!file.open(QIODevice::ReadOnly))
            co_return;
        const auto stored = co_await m_player->store(file.readAll());
        if (!self || !stored)
            co_return;
        path = *stored;
        // Kept before the check below, so a line overtaken while being copied need not be copied
        // again.
        m_files.insert(asset, path);
    }
    if (m_current != asset || m_disposed || !m_player)
        co_return;
    const auto loaded = co_await m_player->load(path);
    // The guide may be gone after the wait, so self is tested before any member.
    if (!self || !loaded || m_current != asset || m_disposed || !m_player)
        co_return;
    m_player->play();
}

void VoiceGuide::stop()
{
    m_current.clear();
    if (m_player)
        m_player->stop();
}

void VoiceGuide::dispose()
{
    m_disposed = true;
    m_current.clear();
    if (whiteboard::WbAudio *player = m_player.data()) {
        // Cleared first, so a resumed say finds no player.
        m_player.clear();
        player->stop();
        // A line still loading resumes when its player goes; it finds the guide disposed.
        player->deleteLater();
    }
}

} // namespace ivra::onboarding
