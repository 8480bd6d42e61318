// The page's voice questions: the mic button starts a recording, a second tap sends it.
#include "whiteboard_page.h"

#include "ask/ask_pill.h"
#include "page_style.h"
#include "page_texts.h"
#include "voice/recording_pill.h"
#include "voice/voice_recorder.h"

#include <whiteboard/player/whiteboard_controller.h>

#include <core/owned_delay.h>

#include <QFile>
#include <QLineEdit>
#include <ui/text/icons.h>
#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

namespace {

// Deletes a recording's file; nothing to wait for and nothing to report.
void deleteQuietly(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

} // namespace

qint64 WhiteboardPage::recordedMs() const
{
    return recording() ? m_devices.clock.elapsedMs() - m_recordStartMs : 0;
}

QCoro::Task<> WhiteboardPage::toggleRecording()
{
    if (recording()) {
        co_await stopRecording(true);
        co_return;
    }
    QPointer<WhiteboardPage> self(this);
    const bool allowed = co_await m_recorder->hasPermission();
    if (!self)
        co_return;
    if (!allowed) {
        toast(wbtext::kMicDenied.pick(isAr()), icons::round::kMicOff, true);
        co_return;
    }
    if (recording())
        co_return;
    // The narration must not end up in the question.
    m_c->session().stopPlayback();
    const Result<QString> path = WbVoiceRecorder::newPath(m_devices.clock);
    const Result<void> started = path ? co_await m_recorder->start(*path) : Result<void>(path.error());
    if (!self)
        co_return;
    if (!started) {
        log(lcWhiteboard(), QStringLiteral("Whiteboard recording failed: ") + started.error().toString());
        toast(wbtext::kMicDenied.pick(isAr()), icons::round::kMicOff, true);
        co_return;
    }
    m_levels.clear();
    m_peakDb = WbVoiceRecorder::kSilenceDb;
    m_ampSub = connect(m_recorder, &WbVoiceRecorder::amplitude, this, &WhiteboardPage::onAmplitude);
    m_recordStartMs = m_devices.clock.elapsedMs();
    m_recordTicker.start(kRecordTickMs);
    m_ask->field()->clearFocus();
    m_recording = Recording::on;
    sync();
}

void WhiteboardPage::onAmplitude(double dbfs)
{
    m_peakDb = std::max(m_peakDb, dbfs);
    m_levels << wbLevelOf(dbfs);
    if (m_levels.size() > kMaxLevels)
        m_levels.removeFirst();
    sync();
}

void WhiteboardPage::recordTick()
{
    sync();
    if (recordedMs() / 1000 >= kMaxRecordSeconds)
        (void)stopRecording(true);
}

QCoro::Task<> WhiteboardPage::stopRecording(bool send)
{
    // Marked before the first wait, so a second tap while this one stops does nothing.
    if (m_recording != Recording::on)
        co_return;
    m_recording = Recording::stopping;
    m_recordTicker.stop();
    disconnect(m_ampSub);
    QPointer<WhiteboardPage> self(this);
    const std::optional<QString> path = co_await m_recorder->stop();
    if (!self)
        co_return;
    const qint64 ms = recordedMs();
    m_recording = Recording::off;
    sync();
    if (!send || !path || ms < kMinRecordMs) {
        deleteQuietly(path.value_or(QString()));
        co_return;
    }
    QByteArray bytes;
    QFile file(*path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    file.close();
    deleteQuietly(*path);
    const bool ar = isAr();
    // A failed read leaves nothing to send, like a recording too small to hold a question.
    if (bytes.size() < kMinRecordBytes) {
        toast(wbtext::kHeardNothing.pick(ar), icons::round::kHearing);
        co_return;
    }
    if (m_peakDb < kQuietestDb) {
        toast(wbtext::kMicSilent.pick(ar), icons::round::kHearing);
        co_return;
    }
    // A question finished while its file uploads waits for the upload rather than going without
    // it; when the upload fails (its toast says so) or the file is removed, nothing is sent.
    if (m_attachment && m_attachment->uploading) {
        while (m_attachment && m_attachment->uploading) {
            co_await delay(kRecordTickMs, self.data());
            if (!self)
                co_return;
        }
        if (!m_attachment)
            co_return;
    }
    AskAttachments attachments;
    if (m_attachment) {
        if (m_attachment->kind == WbAttachment::Kind::image) {
            attachments.imageBase64 = m_attachment->base64;
        } else {
            attachments.fileUrl = m_attachment->url;
            attachments.fileName = m_attachment->name;
        }
    }
    setAttachment(std::nullopt);
    co_await m_c->session().askWithAudio(bytes, attachments);
}

} // namespace ivra::whiteboard
