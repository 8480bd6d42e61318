#pragma once

#include <chat/engine/chat_context.h>

#include <firebase/firestore/document_snapshot.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace ivra {
class Clock;
}
namespace ivra::ui {
class Haptics;
}

namespace ivra::chat {

// The saved chats, newest first, a page of 20 at a time as the end of the list comes into
// view, at most 60 documents read per opening. A tapped row closes the sheet with its id.
class ChatHistorySheet final : public QWidget {
    Q_OBJECT
public:
    // The conversations of user, listed from store and aged by clock; haptics feels the taps on
    // the rows and the close button (nullptr: not felt).
    ChatHistorySheet(firebase::Firestore &store, IvraChatContext::User user, ui::Haptics *haptics, const Clock &clock,
        QWidget *parent = nullptr);

    // Loads the next page, unless one is loading, the list is done or nobody is signed in.
    QCoro::Task<> more();

    [[nodiscard]] const std::vector<firebase::DocumentSnapshot> &rows() const { return m_rows; }
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] qsizetype documentsRead() const { return m_read; }
    // The row widgets' titles as shown.
    [[nodiscard]] QStringList shownTitles() const;

private:
    void rebuild();
    void loadWhenLoaderShows();

    firebase::Firestore &m_store;
    IvraChatContext::User m_user;
    ui::Haptics *m_haptics;
    const Clock &m_clock;
    std::vector<firebase::DocumentSnapshot> m_rows;
    std::optional<firebase::DocumentSnapshot> m_cursor;
    qsizetype m_read = 0;
    bool m_loading = false;
    bool m_done = false;
    QWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_loader = nullptr;
};

// Shows the history sheet over context's page; the chosen conversation's id, or absent.
[[nodiscard]] QCoro::Task<std::optional<QString>> ivraShowHistorySheet(
    QWidget *context, firebase::Firestore *store, IvraChatContext::User user, ui::Haptics *haptics, const Clock *clock);

} // namespace ivra::chat
