#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra {
class Clock;
}
namespace ivra::media {
class Media;
}
namespace ivra::whiteboard {
class WbAudio;
}

namespace ivra::onboarding {

// Plays one recorded line per step in the student's language. A later line always wins over
// one still being copied or loaded, and each line is copied to a playable file once per page.
// Every failure leaves the guide silent.
class VoiceGuide final : public QObject {
    Q_OBJECT
public:
    // The lines play on media's players; media and clock outlive the guide.
    VoiceGuide(media::Media &media, const Clock &clock, QObject *parent);
    ~VoiceGuide() override;

    QCoro::Task<> say(QString lang, QString step);
    void stop();
    // Closes the guide for good and lets go of its player.
    void dispose();

    // The asset of the line that should be playing now; empty when none.
    [[nodiscard]] const QString &current() const { return m_current; }

private:
    media::Media &m_media;
    const Clock &m_clock;
    QPointer<whiteboard::WbAudio> m_player;
    QHash<QString, QString> m_files; // asset -> stored file
    QString m_current;
    bool m_disposed = false;
};

} // namespace ivra::onboarding
