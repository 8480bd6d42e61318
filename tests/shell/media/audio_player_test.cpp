/*
 * Tests the audio card inside a real navigator, with playback and time both faked. The tests push
 * a page holding the card, start its player and advance the fake clock, then read the result from
 * the card's label, slider and player. Further tests cover what the card does when its page is
 * covered, when its source changes and when it is deleted.
 */
#include "shell/media/route_fixture.h"
#include "support/qt_printers.h"

#include <shell/media/flutter_flow_audio_player.h>

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSlider>
#include <QToolButton>

namespace ivra::shell {
namespace {

// Whole hours are left out: 3'605'000 ms is 1 h 0 min 5 s and reads 00:05. Part seconds are cut,
// so 65'400 ms reads 01:05.
TEST(AudioTimeTextTest, MinutesWithinTheHourAndSeconds)
{
    struct Case {
        qint64 position;
        qint64 duration;
        const char *expected;
    };
    const Case cases[] = {
        { 0, 0, "00:00/00:00" },
        { 65'400, 200'000, "01:05/03:20" },
        { 3'605'000, 3'725'000, "00:05/02:05" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(FlutterFlowAudioPlayer::timeText(c.position, c.duration), QString::fromUtf8(c.expected));
}

class AudioPlayerTest : public test::RouteFixture {
protected:
    FlutterFlowAudioPlayer *makeCard(QWidget *page)
    {
        return new FlutterFlowAudioPlayer(
            { .audio = QUrl(QStringLiteral("https://example.invalid/sample3.mp3")), .title = QStringLiteral("Title") },
            *fakes, page);
    }

    static QString timeOf(FlutterFlowAudioPlayer *card)
    {
        // The time is recognised by its slash, so a card's title must not contain one.
        for (auto *label : card->findChildren<QLabel *>())
            if (label->text().contains(QLatin1Char('/')))
                return label->text();
        return {};
    }
};

TEST_F(AudioPlayerTest, PlayButtonPlaysAndTheCardFollowsThePosition)
{
    auto *page = new QWidget;
    FlutterFlowAudioPlayer *card = makeCard(page);
    pushPage(page);
    EXPECT_EQ(timeOf(card), QStringLiteral("00:00/01:00"));
    EXPECT_EQ(card->playerId().size(), FlutterFlowAudioPlayer::kIdLength);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9]+$")).match(card->playerId()).hasMatch());

    card->findChild<QToolButton *>()->click();
    // One second more than the track's minute, so playback reaches the end and the position stops
    // at the duration.
    ui::test::advance(*clock, 61'000);
    EXPECT_EQ(timeOf(card), QStringLiteral("01:00/01:00"));
    EXPECT_EQ(card->player()->state(), media::PlaybackState::Completed);

    // A click after completion starts again from zero, which is why two seconds later the card
    // shows 00:02.
    card->findChild<QToolButton *>()->click();
    ui::test::advance(*clock, 2000);
    EXPECT_EQ(timeOf(card), QStringLiteral("00:02/01:00"));
    EXPECT_EQ(card->player()->position(), 2000);
    EXPECT_EQ(card->findChild<QSlider *>()->value(), 2000);
}

// The played part of the bar is coloured on the side the position starts from: the left, or
// the right in a right-to-left layout.
TEST_F(AudioPlayerTest, PlayedPartOfTheBarStartsOnTheReadingSide)
{
    for (const Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        auto *page = new QWidget;
        page->setLayoutDirection(direction);
        auto *card = new FlutterFlowAudioPlayer({ .audio = QUrl(QStringLiteral("https://example.invalid/a.mp3")),
                                                    .activeTrackColor = Qt::black,
                                                    .inactiveTrackColor = Qt::white },
            *fakes, page);
        pushPage(page);
        card->player()->play();
        // A third of the track is played, so a point a tenth in from the starting side lies in the
        // played part and its mirror image in the unplayed part.
        ui::test::advance(*clock, 20'000);
        auto *slider = card->findChild<QSlider *>();
        const QImage bar = slider->grab().toImage();
        const int y = bar.height() / 2;
        // For a bar 200 pixels wide, start is 20 and end 179 from left to right, and 180 and 19
        // from right to left.
        const int start = direction == Qt::RightToLeft ? bar.width() * 9 / 10 : bar.width() / 10;
        const int end = bar.width() - 1 - start;
        EXPECT_LT(qGray(bar.pixel(start, y)), 64);
        EXPECT_GT(qGray(bar.pixel(end, y)), 192);
        popPage();
    }
}

TEST_F(AudioPlayerTest, PausesWhenAnotherPageIsPushedOverIt)
{
    auto *page = new QWidget;
    FlutterFlowAudioPlayer *card = makeCard(page);
    pushPage(page);
    card->player()->play();
    pushPage(new QLabel(QStringLiteral("next")));
    EXPECT_EQ(card->player()->state(), media::PlaybackState::Paused);
    // Uncovering the page does not resume playback; the player stays paused until it is told to
    // play.
    popPage();
    EXPECT_EQ(card->player()->state(), media::PlaybackState::Paused);
}

TEST_F(AudioPlayerTest, AnotherSourceReopensThePlayerAndDisposalReleasesIt)
{
    auto *page = new QWidget;
    FlutterFlowAudioPlayer *card = makeCard(page);
    pushPage(page);
    // QPointer turns null when its object is deleted, which is how the test sees that a player was
    // released.
    QPointer<media::AudioPlayer> first = card->player();
    const QString firstId = card->playerId();

    // The same source with a new title must keep the player, or a mere change of title would
    // interrupt playback.
    card->setAudio(first->source(), QStringLiteral("Same"));
    EXPECT_EQ(card->player(), first);

    const QUrl other = QUrl::fromLocalFile(QStringLiteral("/tmp/lecture.wav"));
    card->setAudio(other, QStringLiteral("Lecture"));
    EXPECT_FALSE(first);
    EXPECT_EQ(card->player()->source(), other);
    EXPECT_NE(card->playerId(), firstId);

    QPointer<media::AudioPlayer> second = card->player();
    delete card;
    EXPECT_FALSE(second);
    pushPage(new QLabel(QStringLiteral("next"))); // the observer no longer knows the card
}

} // namespace
} // namespace ivra::shell
