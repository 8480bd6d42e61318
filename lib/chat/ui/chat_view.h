#pragma once

#include <chat/engine/chat_engine.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace ivra::kit {
class IvraBackdrop;
class ShadowHolder;
} // namespace ivra::kit
namespace ivra::ui {
class Haptics;
}

namespace ivra::chat {

class ChatBubbleRow;
class ChatComposer;
class ChatHeader;

// What the chat view does when the student acts; the page carries it out.
struct IvraChatViewActions {
    std::function<void()> send;
    std::function<void(QString)> suggestion;
    std::function<void()> photo;
    std::function<void()> file;
    std::function<void()> removeAttachment;
    std::function<void()> retry;
    std::function<void(QString)> copy;
    std::function<void()> back;
    std::function<void()> newChat;
    std::function<void()> history;
};

// The working bubble's status line for the answer at index among the visible messages: reading
// a file or photo the student just sent, analysing the topic before its first answer, or
// thinking.
[[nodiscard]] QString ivraChatStatus(const IvraChatMessages &visible, qsizetype index, bool hasTopic);

// The chat screen: the backdrop, and in a centred column at most 820 wide the header, the
// conversation (newest at the bottom), the suggestions of the last answer and the composer.
// It shows the engine's state and hands every action to the page; haptics feels the taps on its
// buttons.
class IvraChatView final : public QWidget {
    Q_OBJECT
public:
    IvraChatView(QWidget *parent, const IvraChatEngine &engine, IvraChatViewActions actions, ui::Haptics &haptics);

    // Shows the engine's current state.
    void refresh();

    [[nodiscard]] QPlainTextEdit *input() const;
    [[nodiscard]] ChatComposer *composer() const { return m_composer; }
    [[nodiscard]] ChatHeader *header() const { return m_header; }
    // The bubble rows in display order, oldest first.
    [[nodiscard]] QList<ChatBubbleRow *> rows() const;
    // The suggestion texts shown, empty when the row is hidden.
    [[nodiscard]] QStringList shownSuggestions() const { return m_chipTexts; }
    [[nodiscard]] QWidget *suggestionRow() const { return m_chips; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void syncMessages();
    void syncChips();
    void orderTabs();

    const IvraChatEngine &m_engine;
    IvraChatViewActions m_actions;
    ui::Haptics &m_haptics;
    kit::IvraBackdrop *m_backdrop;
    kit::ShadowHolder *m_column; // paints the header avatar's glow
    ChatHeader *m_header;
    QScrollArea *m_scroll;
    kit::ShadowHolder *m_list; // paints the bubble avatars' glows
    QVBoxLayout *m_listColumn;
    std::map<const IvraChatMessage *, ChatBubbleRow *> m_rows;
    QWidget *m_chips = nullptr;
    const IvraChatMessage *m_chipsFor = nullptr;
    QStringList m_chipTexts;
    QList<QPointer<QWidget>> m_tabOrder; // the stops as last chained
    QVBoxLayout *m_chipSlot;
    ChatComposer *m_composer;
};

} // namespace ivra::chat
