#pragma once

#include "library_items.h"

#include <ui_kit/kit/paint_picture.h>
#include <ui_kit/kit/pressable.h>

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ivra::kit {
class SpinnerAnimation;
}

namespace ivra::ui {
class Haptics;
}

namespace ivra::study {

// The item palette, used in turn by position (and by the set lists by text).
[[nodiscard]] QColor studyPaletteColor(int index);

// A turning progress ring of a fixed size.
class StudySpinner final : public QWidget {
    Q_OBJECT
public:
    StudySpinner(QWidget *parent, int size, double stroke, QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_stroke;
    QColor m_color;
    kit::SpinnerAnimation *m_spinner;
};

// A white section card of the library: icon tile, title, "See all" and the child below. The
// whole card is the tap target, and Tab reaches it as one stop named by its title.
class LibrarySection final : public kit::IvraPressable {
    Q_OBJECT
public:
    struct Options {
        uint icon = 0;
        QColor accent;
        QString title;
        std::function<void()> onTap;
        ui::Haptics *haptics = nullptr; // feels the tap; nullptr: not felt
    };
    LibrarySection(QWidget *parent, Options options);

    // Replaces the content under the header (taken over).
    void setChild(QWidget *child);
    [[nodiscard]] QWidget *child() const { return m_child; }
    [[nodiscard]] const QString &title() const { return m_options.title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The icon tile, the title, "See all" and its arrow, on the white face.
    void paintHeader(QPainter &p) const;

    Options m_options;
    QWidget *m_child = nullptr;
    kit::PaintPicture m_rim; // the white corners the face leaves
};

// Points and streak side by side.
class LibraryStats final : public QWidget {
    Q_OBJECT
public:
    LibraryStats(QWidget *parent, QString points, int streak);
    void setValues(QString points, int streak);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintStats(QPainter &p) const;

    QString m_points;
    int m_streak;
    // Its emoji are colour bitmaps decoded again at every paint, and it rests over the backdrop.
    kit::PaintPicture m_picture;
};

// The flashcard subjects as wrapping chips.
class SubjectChips final : public QWidget {
    Q_OBJECT
public:
    SubjectChips(QWidget *parent, QStringList subjects);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] std::vector<QRectF> place(double width) const;
    QStringList m_subjects;
};

// The newest quizzes, one row each.
class QuizRows final : public QWidget {
    Q_OBJECT
public:
    QuizRows(QWidget *parent, std::vector<IvraQuizItem> items);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<IvraQuizItem> m_items;
};

// Solution tiles: in a fixed number of columns (wide) or a sideways strip.
class SolutionTiles final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 108;
    static constexpr int kStripTileWidth = 150;
    static constexpr int kGap = 10;

    SolutionTiles(QWidget *parent, std::vector<IvraLibrarySolution> items, std::optional<int> columns);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTile(QPainter &p, const QRectF &box, int index) const;
    std::vector<IvraLibrarySolution> m_items;
    std::optional<int> m_columns;
};

} // namespace ivra::study
