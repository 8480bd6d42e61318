#pragma once

#include <QByteArray>
#include <QString>

namespace ivra::study {

// A generation waiting for its live page: what to make and from which source.
struct IvraLiveRequest {
    bool quiz = true; // a quiz into "Quizzes"; false: a flashcard set into "flashcards"
    QByteArray bytes; // the source's content (a lecture's text); empty when filePath is given
    QString fileName; // sent to the server and used for the upload's extension
    int count = 0;
    bool trueFalse = false; // quiz only
    QString level; // "easy", "moderate", "hard" or "mixed"
    QString source; // "file" or "lecture"
    QString title; // shown on the waiting screen
    // A picked file on disk: uploaded straight from there, so a large file is never held in
    // memory. Empty for a lecture.
    QString filePath = {};
};

// A lecture offered as the source of a set.
class IvraLiveLecture {
public:
    static constexpr int kMinReadyLetters = 40;
    static constexpr int kMinCount = 10;
    static constexpr int kMaxCount = 100;

    IvraLiveLecture(QString title, QString transcript, QString summary);

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const QString &transcript() const { return m_transcript; }
    [[nodiscard]] const QString &summary() const { return m_summary; }

    // The trimmed transcript, else the trimmed summary.
    [[nodiscard]] QString text() const;
    // At least 40 non-whitespace characters to make a set from.
    [[nodiscard]] bool ready() const;
    // The most items the text allows: one per 150 code units, in steps of 5, within 10..100.
    [[nodiscard]] int maxCount() const;
    // The text as "lecture.txt", the count kept within 1..maxCount.
    [[nodiscard]] IvraLiveRequest request(int count, QString level, bool quiz, bool trueFalse = false) const;

private:
    QString m_title;
    QString m_transcript;
    QString m_summary;
};

} // namespace ivra::study
