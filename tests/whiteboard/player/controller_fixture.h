#pragma once

#include "fake_whiteboard_api.h"
#include "ui/navigation/ui_test_support.h"

#include <whiteboard/player/whiteboard_controller.h>

#include <core/clock.h>
#include <core/log.h>
#include <core/preferences.h>
#include <media/fake_media.h>
#include <ui/device/fake_device.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <deque>

#include <gtest/gtest.h>

namespace ivra::whiteboard {

// A lesson whose steps each write one line and say their narration.
inline Lesson lessonOf(
    const QString &title, const QStringList &narrations, const QString &language = QStringLiteral("en"))
{
    ValueList steps;
    for (const QString &say : narrations)
        steps.emplace_back(ValueMap {
            { "say", say },
            { "draw", ValueList { ValueMap { { "type", "text" }, { "text", QStringLiteral("Ink of ") + say } } } },
        });
    return Lesson::fromJson(ValueMap { { "title", title }, { "language", language }, { "steps", steps } });
}

// The controller on a fake server, fake audio (every file 3 s long) and virtual time.
class ControllerTest : public ::testing::Test {
protected:
    static constexpr qint64 kAudioMs = 3000;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Preferences::setInstancePath(m_dir.filePath(QStringLiteral("preferences.json")));
        m_media->setAudioDuration(kAudioMs);
        makeController();
    }
    void TearDown() override
    {
        c.reset();
        // Questions still waiting for the server end now, into a controller that is gone.
        for (const auto &call : api.lessonCalls)
            if (!call->gate->isOpen())
                call->answer = WhiteboardApiException { QStringLiteral("cancelled"), {}, {} }, call->gate->open();
        ui::test::settle();
        // A store review asked for at the end of a board keeps the next test from asking.
        run(LessonPlayback::kReviewDelayMs);
        Preferences::setInstancePath({});
    }

    void makeController()
    {
        c = std::make_unique<WhiteboardController>(
            api, Preferences::instance(), devices(), WbPalette::fromBrand(QColor(0x6C, 0x4C, 0xF5)), nullptr);
        c->setLocale(QStringLiteral("en"));
        c->setWidth(800);
    }

    // The fakes installed here, as the controller is given them.
    [[nodiscard]] WbDevices devices() { return { *m_device, *m_clock, *m_media }; }
    void run(qint64 ms) { ui::test::advance(*m_clock, ms); }
    void ask(const QString &question, AskAttachments attachments = {})
    {
        m_asked.emplace_back();
        m_tasks.push_back(ivra::test::collect(c->session().ask(question, std::move(attachments)), &m_asked.back()));
        ui::test::settle();
    }
    void answer(size_t i, ApiResult<Lesson> lesson)
    {
        api.answerLesson(i, std::move(lesson));
        ui::test::settle();
    }
    // Asks and answers with a lesson of these narrations; its first step starts at once.
    void play(const QStringList &narrations, const QString &title = QStringLiteral("Lesson"))
    {
        ask(QStringLiteral("Question about ") + title);
        answer(api.lessonCalls.size() - 1, lessonOf(title, narrations));
    }
    [[nodiscard]] std::optional<QString> errorCode() const
    {
        const auto &error = c->session().error();
        return error ? std::optional(error->code) : std::nullopt;
    }
    [[nodiscard]] media::FakeAudioPlayer &player() { return *m_media->audioPlayers().constLast(); }

    ScopedFakeClock m_clock;
    media::ScopedFakeMedia m_media;
    ui::ScopedFakeDevice m_device;
    LogCapture m_log;
    QTemporaryDir m_dir;
    FakeWhiteboardApi api;
    std::unique_ptr<WhiteboardController> c;
    std::vector<QCoro::Task<>> m_tasks;
    // Each question's outcome, in the order asked: false when it failed.
    std::deque<std::optional<bool>> m_asked;
};

} // namespace ivra::whiteboard
