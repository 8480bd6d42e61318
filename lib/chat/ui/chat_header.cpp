/*
 * Lays out the top of the chat: back button, avatar, name with an online dot and role, then the
 * history and new chat buttons. That row is built once in the constructor, and its buttons call
 * the Actions callbacks where they are set. Below it, setTopic() adds, replaces or removes a strip
 * naming the topic, guided by the text last shown.
 */
#include "chat_header.h"

#include "chat_parts.h"
#include "chat_style.h"

#include <chat/engine/chat_texts.h>
#include <core/bidi.h>
#include <i18n/typeface.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/scaffold/stagger_gate.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::chat {

namespace {

constexpr kit::IvraEntranceMotion kStripFade { 0, 400, 0, 0 };

// The topic strip's rounded translucent card.
class TopicStrip final : public QWidget {
public:
    TopicStrip(QWidget *parent, const IvraChatTopic &topic, const QString &text)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 9, 12, 9);
        row->setSpacing(8);
        row->addWidget(new ChatIcon(this, ivraChatKindIcon(topic.kind()), 18, kChatAccent));
        row->addWidget(
            new ChatLine(this, text, i18n::ivraFont(13.5, 700, { .color = kit::withAlpha(Qt::white, 0.9) })), 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::withAlpha(Qt::white, 0.12), 1));
        p.setBrush(kit::withAlpha(Qt::white, 0.08));
        // Inset by half a pixel so that the 1-pixel outline, centred on the path, falls on whole
        // pixels and is not cut at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

} // namespace

// The match is exact and case-sensitive. An empty or unknown kind gets the chat bubble, so the
// strip has an icon in every case.
uint ivraChatKindIcon(const QString &kind)
{
    if (kind == u"flashcards")
        return icons::round::kStyle;
    if (kind == u"recording")
        return icons::round::kMic;
    if (kind == u"quiz")
        return icons::round::kQuiz;
    if (kind == u"solution")
        return icons::round::kLightbulb;
    return icons::round::kChatBubbleOutline;
}

ChatHeader::ChatHeader(QWidget *parent, kit::HeldShadows &glows, Actions actions)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(14, 8, 14, 6);
    m_column->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // The returned handler refers to the std::function it was given and reads it at the tap. Pass
    // only fields of m_actions, which live as long as the header; a temporary would be gone by
    // then.
    const auto tap = [](const std::function<void()> &action) {
        return [&action] {
            if (action)
                action();
        };
    };
    m_back = new kit::IvraRoundIcon(
        this, kit::kRoundIconStyle, icons::round::kArrowBack, tap(m_actions.back), kAvatarHeader);
    row->addWidget(m_back);
    row->addSpacing(12);
    row->addWidget(new ChatAvatar(this, kAvatarHeader, glows));
    row->addSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The name is Latin in every language: its place follows the layout, not its letters.
    texts->addWidget(new ChatLine(this, _x(QStringLiteral("name")), i18n::ivraFont(19, 800)));
    auto *status = new QHBoxLayout;
    status->setSpacing(6);
    auto *dot = new QWidget(this);
    dot->setFixedSize(8, 8);
    // A radius of 4 on an 8 by 8 widget makes a circle.
    dot->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;").arg(kChatOnline.name()));
    status->addWidget(dot, 0, Qt::AlignVCenter);
    status->addWidget(new ChatLine(this, _x(QStringLiteral("role")),
                          i18n::ivraFont(13, 600, { .color = kit::withAlpha(Qt::white, 0.72) })),
        1);
    texts->addLayout(status);
    // The texts take all the spare width, which keeps the last two buttons at the trailing edge.
    row->addLayout(texts, 1);
    m_history = new kit::IvraRoundIcon(this, kit::kRoundIconStyle, icons::round::kHistory, tap(m_actions.history), 40);
    m_newChat = new kit::IvraRoundIcon(this, kit::kRoundIconStyle, icons::round::kAdd, tap(m_actions.newChat), 40);
    row->addWidget(m_history);
    row->addSpacing(8);
    row->addWidget(m_newChat);
    m_column->addLayout(row);
}

void ChatHeader::setTopic(const std::optional<IvraChatTopic> &topic)
{
    // No topic and a topic without a title both give an empty text, which means no strip. The
    // title is isolated so that its own writing direction cannot reorder the sentence around it.
    const QString text = topic && !topic->title().isEmpty()
        ? _x(QStringLiteral("about"), { { "x", isolated(topic->title()) } })
        : QString();
    // An unchanged text keeps the present strip, so its fade does not play again.
    if (text == m_topicText)
        return;
    m_topicText = text;
    if (m_strip) {
        // Hidden at once, so the old strip takes no room beside the new one while its deletion
        // waits for the event loop.
        m_strip->hide();
        m_strip->deleteLater();
        m_strip = nullptr;
    }
    if (!text.isEmpty()) {
        // A non-empty text implies that topic holds a value, so it can be dereferenced here. The
        // strip starts without a parent and gets one when the result of ivraEnter() joins the
        // column; m_strip keeps that result, as it is what must be removed later.
        m_strip = kit::ivraEnter(new TopicStrip(nullptr, *topic, text), kStripFade);
        m_column->addWidget(m_strip);
    }
}

} // namespace ivra::chat
