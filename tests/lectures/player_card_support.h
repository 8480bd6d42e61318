#pragma once

#include <lectures/lecture_playlist_player.h>
#include <media/fake_playlist_player.h>

#include <QAbstractButton>
#include <QLabel>
#include <QString>

#include <gtest/gtest.h>

namespace ivra::lectures::test {

// The lecture card's visible button of that accessible name; a failure when there is none.
inline QAbstractButton *cardButton(const LecturePlaylistPlayer *card, const QString &name)
{
    for (auto *candidate : card->findChildren<QAbstractButton *>())
        if (candidate->accessibleName() == name && candidate->isVisible())
            return candidate;
    ADD_FAILURE() << "no visible button " << name.toStdString();
    return nullptr;
}

// The card's "position / length" text as it shows it.
inline QString cardTimeText(const LecturePlaylistPlayer *card)
{
    for (auto *candidate : card->findChildren<QLabel *>())
        if (candidate->text().contains(QStringLiteral(" / ")))
            return candidate->text();
    return {};
}

// The chunk the player is on, whatever its playlist starts with.
inline int playingChunk(const media::FakePlaylistPlayer &player)
{
    return player.items().at(player.currentIndex().value_or(0)).tag;
}

} // namespace ivra::lectures::test
