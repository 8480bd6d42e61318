#pragma once

#include <shell/router/ff_parameters.h>
#include <shell/widgets/model.h>
#include <study_sets/study_services.h>

#include <QStringList>
#include <QWidget>

namespace ivra::ui {
class AnimatedValue;
class Haptics;
} // namespace ivra::ui

namespace ivra::study {

// The overview pages' carousel: one blank page per card and a row of dots over them; a dot tap
// slides to its page in 500 ms, a horizontal swipe moves one page.
class CardCarousel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 500;

    CardCarousel(QWidget *parent, int pages);
    [[nodiscard]] int pageCount() const { return m_pages; }
    // The page the carousel is at or moving to.
    [[nodiscard]] int page() const { return m_target; }
    // Where the slide is now, in pages.
    [[nodiscard]] double position() const;
    void animateToPage(int page);
    // The dot's box, for taps.
    [[nodiscard]] QRectF dotRect(int page) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_pages;
    int m_target = 0;
    ui::AnimatedValue *m_position;
    QPointF m_pressAt;
};

// What tells the two overview pages apart: the keys of their texts and whether the chapter
// summary and "QUIZ ME!" show.
struct FlashcardOverviewKeys {
    const char *progress;
    const char *cards;
    const char *minutes;
    const char *estTime;
    const char *mastered;
    const char *masteredLabel;
    const char *review;
    const char *reviewLabel;
    bool summary;
};

class Flashcard1CopyWidget;
class Flashcard1Copy2Widget;

class Flashcard1CopyModel final : public shell::FlutterFlowModel<Flashcard1CopyWidget> { };
class Flashcard1Copy2Model final : public shell::FlutterFlowModel<Flashcard1Copy2Widget> { };

// A flashcard set's overview with fixed figures and a blank page per card (the first 30).
class FlashcardOverview final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxCards = 30;

    // haptics feels the back button's tap; nullptr: not felt.
    FlashcardOverview(QWidget *parent, const FlashcardOverviewKeys &keys, const QString &text, const QStringList &qAs,
        ui::Haptics *haptics);
    [[nodiscard]] CardCarousel *carousel() const { return m_carousel; }
    [[nodiscard]] QString title() const { return m_title; }

private:
    CardCarousel *m_carousel;
    QString m_title;
};

// The route "Flashcard1Copy": the overview with the chapter summary and "QUIZ ME!".
class Flashcard1CopyWidget final : public QWidget {
    Q_OBJECT
public:
    Flashcard1CopyWidget(QWidget *parent, QString fullCardDetails, QStringList qAs, ui::Haptics *haptics);
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, StudyServices services);
    [[nodiscard]] FlashcardOverview *overview() const { return m_overview; }

private:
    shell::ModelHandle<Flashcard1CopyModel> m_model;
    FlashcardOverview *m_overview;
};

// The route "Flashcard1Copy2": the overview without the summary.
class Flashcard1Copy2Widget final : public QWidget {
    Q_OBJECT
public:
    Flashcard1Copy2Widget(QWidget *parent, QString fullCardsDetails, QStringList qAs, ui::Haptics *haptics);
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, StudyServices services);
    [[nodiscard]] FlashcardOverview *overview() const { return m_overview; }

private:
    shell::ModelHandle<Flashcard1Copy2Model> m_model;
    FlashcardOverview *m_overview;
};

} // namespace ivra::study
