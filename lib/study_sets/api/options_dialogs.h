#pragma once

#include <study_sets/engine/api/live_request.h>

#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::kit {
class IvraChoiceChips;
class IvraCountPicker;
class IvraGlowButton;
} // namespace ivra::kit

namespace ivra::ui {
class Haptics;
}
namespace ivra::media {
class FilePicker;
}

namespace ivra::study {

// What the options dialog works with: the haptics its taps are felt with (nullptr: none) and the
// picker a document comes from.
struct IvraOptionsDevices {
    ui::Haptics *haptics;
    media::FilePicker &files;
};

// The dialog that collects difficulty, count and (for a quiz) the question type, then starts
// the generation: from the lecture when one is given, else from a file the student picks.
class IvraOptionsDialog : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] bool isQuiz() const { return m_quiz; }
    [[nodiscard]] const std::optional<IvraLiveLecture> &lecture() const { return m_lecture; }
    [[nodiscard]] double countValue() const { return m_countValue; }
    // 0 easy, 1 moderate, 2 hard, 3 mixed (also for a label of another language).
    [[nodiscard]] int difficultyIndex() const;
    [[nodiscard]] bool trueFalse() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }

    [[nodiscard]] kit::IvraCountPicker *countPicker() const { return m_countPicker; }
    [[nodiscard]] kit::IvraChoiceChips *difficultyChips() const { return m_difficultyChips; }
    [[nodiscard]] kit::IvraChoiceChips *typeChips() const { return m_typeChips; } // null for flashcards
    [[nodiscard]] kit::IvraGlowButton *actionButton() const { return m_action; }

    // The action button's work: a picked file, or the lecture.
    QCoro::Task<> pickAndStart();
    void startLecture();

protected:
    IvraOptionsDialog(QWidget *parent, IvraOptionsDevices devices, bool quiz, std::optional<IvraLiveLecture> lecture);

private:
    void build();
    void refresh();
    [[nodiscard]] QString text(const QString &key) const;
    [[nodiscard]] QString level() const;
    void closeAndOpen(IvraLiveRequest request);

    IvraOptionsDevices m_devices;
    bool m_quiz;
    std::optional<IvraLiveLecture> m_lecture;
    double m_countValue;
    QStringList m_difficulty; // the selected label, as shown when it was picked
    QStringList m_type; // quiz: the stored type value
    bool m_busy = false;
    // Children of the dialog, made once.
    kit::IvraCountPicker *m_countPicker = nullptr;
    kit::IvraChoiceChips *m_difficultyChips = nullptr;
    kit::IvraChoiceChips *m_typeChips = nullptr;
    kit::IvraGlowButton *m_action = nullptr;
};

// The flashcard set's options.
class FlashcardsoptionsCopyWidget final : public IvraOptionsDialog {
    Q_OBJECT
public:
    FlashcardsoptionsCopyWidget(
        QWidget *parent, IvraOptionsDevices devices, std::optional<IvraLiveLecture> lecture = std::nullopt)
        : IvraOptionsDialog(parent, devices, false, std::move(lecture))
    {
    }
};

// The quiz's options.
class QuizzesoptionCopyWidget final : public IvraOptionsDialog {
    Q_OBJECT
public:
    QuizzesoptionCopyWidget(
        QWidget *parent, IvraOptionsDevices devices, std::optional<IvraLiveLecture> lecture = std::nullopt)
        : IvraOptionsDialog(parent, devices, true, std::move(lecture))
    {
    }
};

// Opens the quiz or flashcard options over context in a transparent, borderless dialog and
// completes when it closes.
QCoro::Task<> showOptionsDialog(
    QWidget *context, IvraOptionsDevices devices, bool quiz, std::optional<IvraLiveLecture> lecture = std::nullopt);

} // namespace ivra::study
