/*
 * Builds the rows of a conversation, each sharing ownership of its message with whoever else holds
 * it. The tutor's row is filled by sync(), which compares the message's state with the widgets it
 * already has, adds or removes what differs, and then fits the bubble's width. The student's row
 * is filled once in its constructor, and its sync() does nothing. Both rows fit the bubble again
 * on every resize: bubbleMax() gives the upper limit and naturalWidth() a minimum under it, so
 * short texts stay on their own lines and long ones wrap at the limit. Colour and corners are
 * painted by a private Body widget that also holds the content's layout.
 */
#include "chat_bubbles.h"

#include "chat_parts.h"
#include "chat_style.h"

#include <chat/engine/chat_texts.h>
#include <i18n/typeface.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/paint_picture.h>
#include <ui_kit/kit/rich_text.h>
#include <ui_kit/scaffold/stagger_gate.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ivra::chat {

namespace {

constexpr double kAiShare = 0.8;
constexpr double kUserShare = 0.78;
constexpr kit::IvraEntranceMotion kBubbleEntry { 0, 260, 320, 10 };
const QMargins kBubblePadding(14, 11, 14, 12);

const kit::IvraPressStyle kLinkPress { .haptic = ui::HapticKind::LightImpact, .ringRadius = 10 };
const ChatButtonStyle kRetryStyle { Qt::transparent, Qt::transparent, 10, QMargins(0, 4, 4, 2), 6, kLinkPress };
const ChatButtonStyle kCopyStyle { Qt::transparent, Qt::transparent, 10, QMargins(6, 4, 6, 4), 0, kLinkPress };

// A rectangle with its own radius at each corner, as the screen reads them (leading first).
QPainterPath bubblePath(
    const QRectF &r, double topLeading, double topTrailing, double bottomTrailing, double bottomLeading, bool rtl)
{
    // The path below is drawn by left and right, so the leading and trailing radii change places
    // first. The tutor's kBubbleCorner, passed as topLeading, ends up at the top right in a
    // right-to-left layout.
    if (rtl) {
        std::swap(topLeading, topTrailing);
        std::swap(bottomLeading, bottomTrailing);
    }
    QPainterPath path;
    // Runs clockwise from just after the top left corner. Each curve takes the rectangle's true
    // corner as its control point, so a radius of 0 leaves that corner sharp.
    path.moveTo(r.left() + topLeading, r.top());
    path.lineTo(r.right() - topTrailing, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + topTrailing));
    path.lineTo(r.right(), r.bottom() - bottomTrailing);
    path.quadTo(r.bottomRight(), QPointF(r.right() - bottomTrailing, r.bottom()));
    path.lineTo(r.left() + bottomLeading, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - bottomLeading));
    path.lineTo(r.left(), r.top() + topLeading);
    path.quadTo(r.topLeft(), QPointF(r.left() + topLeading, r.top()));
    path.closeSubpath();
    return path;
}

int bubbleMax(int rowWidth, double share, int cap)
{
    // The floor of 80 wins over both the share and the cap, which keeps the bubble usable while
    // the row has little or no width. A row of 50 at a share of 0.8 gives 40, so 80 is returned; a
    // row of 300 gives 240, unless the cap is lower.
    return std::max(80, std::min(int(rowWidth * share), cap));
}

constexpr qsizetype kMeasuredMax = 400; // longer texts fill the bubble's width anyway

// The width a short text takes on one line per paragraph, so a short bubble is not wrapped into
// the narrow width a label guesses; long texts take the whole bubble.
int naturalWidth(const QString &text, const QFont &font)
{
    // Skips the measuring, which would otherwise be repeated over the whole of a growing answer at
    // each sync. Callers take the smaller of this result and their maximum, so the huge value
    // simply means the full width.
    if (text.size() > kMeasuredMax)
        return QWIDGETSIZE_MAX;
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The text's width plus the side padding and 4 spare pixels. An empty text still splits into
    // one empty line, so it gives 0 + 14 + 14 + 4 = 32.
    return widest + kBubblePadding.left() + kBubblePadding.right() + 4;
}

} // namespace

ChatBubbleRow::ChatBubbleRow(QWidget *parent, std::shared_ptr<IvraChatMessage> message)
    : QWidget(parent)
    , m_message(std::move(message))
{
}

// The tutor's bubble rests as a picture: the backdrop's glyphs repaint it at every frame they
// pass under it.
class ChatAiBubble::Body final : public QWidget {
public:
    using QWidget::QWidget;

    void setFailed(bool failed)
    {
        if (failed == m_failed)
            return;
        m_failed = failed;
        // The picture holds the old fill colour, so it has to go before the repaint; update()
        // alone would show it again.
        m_picture.drop();
        update();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // The picture has the kBubbleCorner corner drawn on one side, and that side changes with
        // the direction.
        if (event->type() == QEvent::LayoutDirectionChange)
            m_picture.drop();
    }

    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        m_picture.paint(painter, *this, event->region(), [this](QPainter &p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(m_failed ? kit::withAlpha(kChatFailed, 0.22) : kit::withAlpha(Qt::white, 0.1));
            p.drawPath(bubblePath(rect(), kBubbleCorner, kBubbleRadius, kBubbleRadius, kBubbleRadius,
                layoutDirection() == Qt::RightToLeft));
        });
    }

private:
    bool m_failed = false;
    kit::PaintPicture m_picture;
};

// The order matters: sync() at the end uses m_content and m_copy, so both must exist by then. The
// copy button belongs to the row and not to m_body, which places it below the painted bubble.
ChatAiBubble::ChatAiBubble(QWidget *parent, kit::HeldShadows &glows, std::shared_ptr<IvraChatMessage> message,
    Actions actions, ui::Haptics &haptics)
    : ChatBubbleRow(parent, std::move(message))
    , m_actions(std::move(actions))
    , m_haptics(haptics)
    , m_body(new Body(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 12);
    row->setSpacing(8);
    row->addWidget(new ChatAvatar(this, kAvatarBubble, glows), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_content = new QVBoxLayout(m_body);
    m_content->setContentsMargins(kBubblePadding);
    // Maximum makes the size hint an upper bound, so the bubble does not stretch to fill the row.
    // fitWidth() widens it through the minimum width instead.
    m_body->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // A stretch beside the bubble, not an alignment: the bubble's height is then measured at the
    // width it gets.
    auto *bubbleRow = new QHBoxLayout;
    bubbleRow->setSpacing(0);
    bubbleRow->addWidget(kit::ivraEnter(m_body, kBubbleEntry));
    bubbleRow->addStretch(1);
    column->addLayout(bubbleRow);

    m_copy = new ChatButton(this, kCopyStyle, QStringLiteral("copy"), &m_haptics, [this] {
        // Reads the message at the tap, so the text copied is the current one and not the one the
        // row was built with.
        if (m_actions.copy)
            m_actions.copy(m_message->text);
    });
    m_copy->row()->addWidget(new ChatIcon(m_copy, icons::round::kContentCopy, 16, kit::withAlpha(Qt::white, 0.5)));
    column->addWidget(m_copy, 0, Qt::AlignLeading);
    row->addLayout(column, 1);
    sync({});
}

// Can be called again for each piece of a streamed answer, since a widget is made only when its
// state begins and is reused after that. A busy message with blank text, such as "" or "\n", shows
// the working line; once it holds "Hi" the answer takes over. A failed message shows the failure
// and hides any partial answer.
void ChatAiBubble::sync(const QString &status)
{
    const IvraChatMessage &m = *m_message;
    const bool working = m.busy && m.text.trimmed().isEmpty();
    m_body->setFailed(m.failed);
    if (working) {
        if (!m_working) {
            m_working = new ChatWorking(m_body, status);
            m_content->addWidget(m_working);
        }
        m_working->setStatus(status);
    } else if (m_working) {
        // Deletion waits for the event loop, but the pointer is cleared now, so working() returns
        // null at once and a later busy state builds a new indicator.
        m_working->deleteLater();
        m_working = nullptr;
    }
    if (m.failed && !m_failure) {
        m_failure = new QWidget(m_body);
        auto *column = new QVBoxLayout(m_failure);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        column->addWidget(kit::sheets::styledLabel(_x(QStringLiteral("err")),
            i18n::ivraFont(15, 500, { .color = kit::withAlpha(Qt::white, 0.9) }), m_failure));
        m_retry = new ChatButton(m_failure, kRetryStyle, _x(QStringLiteral("retry")), &m_haptics, [this] {
            if (m_actions.retry)
                m_actions.retry();
        });
        m_retry->row()->addWidget(new ChatIcon(m_retry, icons::round::kRefresh, 18, kChatAccent));
        m_retry->row()->addWidget(kit::sheets::styledLabel(
            _x(QStringLiteral("retry")), i18n::ivraFont(14.5, 800, { .color = kChatAccent }), m_retry));
        column->addWidget(m_retry, 0, Qt::AlignLeading);
        m_content->addWidget(m_failure);
    } else if (!m.failed && m_failure) {
        // The retry button sits inside this widget, and its tap handler may be what led here.
        // Deleting at once would destroy the button while its handler is still running.
        m_failure->deleteLater();
        m_failure = nullptr;
        // m_retry is a child of m_failure and dies with it, so its pointer must be cleared too.
        m_retry = nullptr;
    }
    const bool showText = !working && !m.failed;
    // The answer is created once with the text it needs, and later calls only replace that text.
    // It is hidden rather than deleted on failure, so a retry fills the same widget again.
    if (showText && !m_answer) {
        m_answer = new kit::IvraRichText(m_body, m.text, i18n::ivraFont(15.5, 500, { .height = 1.45 }));
        m_content->addWidget(m_answer);
    } else if (m_answer) {
        m_answer->setText(m.text);
    }
    if (m_answer)
        m_answer->setVisible(showText);
    // Must come after the visibility change above, because fitWidth() measures the text only if
    // the answer is shown.
    fitWidth();
    m_copy->setVisible(!m.busy && !m.failed && !m.text.isEmpty());
}

void ChatAiBubble::resizeEvent(QResizeEvent *event)
{
    ChatBubbleRow::resizeEvent(event);
    fitWidth();
}

void ChatAiBubble::fitWidth()
{
    // With a limit of 240, a text measuring 150 gets a minimum of 150, and one measuring 500 gets
    // 240 and wraps. While the working line or the failure shows, the minimum is 0 and the
    // layout's own hint decides.
    const int max = bubbleMax(width(), kAiShare, kAiBubbleMax);
    m_body->setMaximumWidth(max);
    // Asks whether the answer would show if this row were shown, so the result is right even
    // before the row itself is on screen.
    const bool text = m_answer && m_answer->isVisibleTo(this);
    // The answer's bold runs are wider than its plain font: measured in the bold one.
    const int natural = text ? naturalWidth(m_message->text, i18n::ivraFont(15.5, 700).font) : 0;
    m_body->setMinimumWidth(std::min(natural, max));
}

class ChatUserBubble::Body final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF box = rect();
        // The gradient runs from the top leading to the bottom trailing corner, so it is mirrored
        // along with the bubble's shape.
        QLinearGradient fill(rtl ? box.topRight() : box.topLeft(), rtl ? box.bottomLeft() : box.bottomRight());
        fill.setColorAt(0, kChatUserTop);
        fill.setColorAt(1, kChatUserBottom);
        p.setBrush(fill);
        p.drawPath(bubblePath(box, kBubbleRadius, kBubbleRadius, kBubbleCorner, kBubbleRadius, rtl));
    }
};

// Reads the message once: photo, file chip and text are added in that order, and only where
// present. A later change to the message does not add or remove any of them.
ChatUserBubble::ChatUserBubble(QWidget *parent, std::shared_ptr<IvraChatMessage> message)
    : ChatBubbleRow(parent, std::move(message))
    , m_body(new Body(this))
{
    const IvraChatMessage &m = *m_message;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 14);
    // The stretch comes first, which pushes the bubble to the trailing side in either layout
    // direction.
    row->addStretch(1);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(kBubblePadding);
    column->setSpacing(8);
    if (m.image)
        column->addWidget(new ChatPhoto(m_body, *m.image, QSize(0, kPhotoHeight), 14));
    if (m.fileName)
        column->addWidget(new ChatFileChip(m_body, *m.fileName), 0, Qt::AlignTrailing);
    if (!m.text.isEmpty()) {
        QLabel *text = kit::sheets::styledLabel(m.text, i18n::ivraFont(15.5, 600, { .height = 1.4 }), m_body);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(text);
    }
    m_body->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    row->addWidget(kit::ivraEnter(m_body, kBubbleEntry));
}

void ChatUserBubble::resizeEvent(QResizeEvent *event)
{
    ChatBubbleRow::resizeEvent(event);
    const int max = bubbleMax(width(), kUserShare, kUserBubbleMax);
    m_body->setMaximumWidth(max);
    // A photo fills the bubble's width.
    const int natural = m_message->image ? max : naturalWidth(m_message->text, i18n::ivraFont(15.5, 600).font);
    // With a photo the minimum equals the maximum, so the width is fixed. Otherwise the text is
    // measured in the size and weight its label was given in the constructor; the two must change
    // together, or short texts would wrap.
    m_body->setMinimumWidth(std::min(natural, max));
}

} // namespace ivra::chat
