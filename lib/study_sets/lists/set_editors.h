#pragma once

#include <backend/records/quizzes_record.h>
#include <ui_kit/sheets/edit_sheet.h>

#include <firebase/firestore/document_ref.h>

#include <QWidget>

namespace ivra::ui {
class Haptics;
}

namespace ivra::study {

// The rename-or-delete sheet of one quiz: rename writes only "Subject".
class EditorQuizzesWidget final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the sheet's taps; nullptr: not felt.
    EditorQuizzesWidget(QWidget *parent, backend::QuizzesRecord record, ui::Haptics *haptics);
    [[nodiscard]] kit::IvraEditSheet *sheet() const { return m_sheet; }

private:
    kit::IvraEditSheet::TextController *m_text;
    kit::IvraEditSheet *m_sheet;
};

// The rename-or-delete sheet of one flashcard set: rename writes only "subject".
class EditorFlashcardsWidget final : public QWidget {
    Q_OBJECT
public:
    EditorFlashcardsWidget(QWidget *parent, firebase::DocumentRef reference, QString subject, ui::Haptics *haptics);
    [[nodiscard]] kit::IvraEditSheet *sheet() const { return m_sheet; }

private:
    kit::IvraEditSheet::TextController *m_text;
    kit::IvraEditSheet *m_sheet;
};

} // namespace ivra::study
