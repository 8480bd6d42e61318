#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace ivra::lectures {

class ChipWrap;
class LectureChip;
class LectureTabs;
class WritingIndicator;

// The card with the lecture's text: the action chips, the Summary / Transcript switch and the
// shown text (or the writing indicator, or the empty note). It draws what setState gives it and
// reports taps; the page decides.
class LectureTextCard final : public QWidget {
    Q_OBJECT
public:
    enum class Chip { Translate, Copy, Share, Simpler, Structure };
    enum class Body { Writing, Empty, Text };
    static constexpr int kSummaryTab = 0;
    static constexpr int kTranscriptTab = 1;

    struct Actions {
        std::function<void()> translate;
        std::function<void()> copy;
        std::function<void()> share;
        std::function<void()> simpler;
        std::function<void()> structure;
        std::function<void(int)> tab;
    };
    struct State {
        bool summaryTab = false;
        bool writing = false;
        bool translated = false;
        bool sharing = false;
        bool rewrites = false; // Simpler and Add structure are offered
        QString text; // shown when not blank
    };

    LectureTextCard(QWidget *parent, Actions actions);

    void setState(const State &state);

    [[nodiscard]] LectureChip *chip(Chip which) const;
    [[nodiscard]] LectureTabs *tabs() const { return m_tabs; }
    [[nodiscard]] Body body() const { return m_body; }
    [[nodiscard]] QLabel *textLabel() const { return m_text; }

private:
    ChipWrap *m_chipRow;
    QList<LectureChip *> m_chips;
    LectureTabs *m_tabs;
    WritingIndicator *m_writing;
    QLabel *m_empty;
    QLabel *m_text;
    Body m_body = Body::Empty;
    QString m_shown;
};

} // namespace ivra::lectures
