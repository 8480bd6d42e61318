/*
 * Runs the message input: a preview of what is attached above a bar with file, photo, text and
 * send. The owner pushes state in through sync(), which sets the send button and rebuilds the
 * preview only when the attachment differs; taps go out through the Actions callbacks, each of
 * which may be empty. The text field's height is worked out by fitInput() on each change of the
 * document and each resize. The bar widget holds only the layout and its children: the composer
 * paints the glass behind it, from a picture tied to the bar's position.
 */
#include "chat_composer.h"

#include "chat_parts.h"
#include "chat_style.h"

#include <chat/engine/chat_texts.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/spinner.h>

#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ivra::chat {

namespace {

constexpr int kMaxLines = 5;
constexpr int kSpinner = 26;
constexpr int kRemove = 22;
constexpr double kBarRadius = 28;

const kit::IvraPressStyle kIconPress { .haptic = ui::HapticKind::LightImpact, .ringRadius = 12 };
const ChatButtonStyle kIconButtonStyle { Qt::transparent, Qt::transparent, 12, QMargins(9, 11, 9, 11), 0, kIconPress };
const kit::IvraPressStyle kSendPress { .ringRadius = kit::IvraPressStyle::kRound };
const kit::IvraPressStyle kRemovePress { .haptic = ui::HapticKind::LightImpact,
    .ringRadius = kit::IvraPressStyle::kRound };
const ChatButtonStyle kRemoveStyle { kChatBackground, Qt::transparent, kit::IvraPressStyle::kRound,
    QMargins(4, 4, 4, 4), 0, kRemovePress };

// The upload spinner of the composer.
class UploadSpinner final : public QWidget {
public:
    explicit UploadSpinner(QWidget *parent)
        : QWidget(parent)
        , m_spin(new kit::SpinnerAnimation(this))
    {
        setFixedSize(kSpinner, kSpinner);
        m_spin->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        kit::paintSpinner(p, rect(), Qt::white, 2.5, m_spin->phase());
    }

private:
    kit::SpinnerAnimation *m_spin;
};

// A pending photo: the thumbnail with a round remove button over its top leading corner.
QWidget *photoPreview(QWidget *parent, const QString &url, ui::Haptics &haptics, const std::function<void()> &remove)
{
    // The box is 6 pixels larger than the thumbnail each way, and the photo is pushed down and
    // away from the leading edge by that much, so the remove button can overhang its corner. Left
    // to right, the photo sits at x = 6 and the button at 0; right to left, the photo sits at 0
    // and the button against the right edge.
    auto *box = new QWidget(parent);
    box->setFixedSize(kThumb + 6, kThumb + 6);
    auto *photo = new ChatPhoto(box, url, QSize(kThumb, kThumb), 14);
    const bool rtl = parent->layoutDirection() == Qt::RightToLeft;
    photo->move(rtl ? 0 : 6, 6);
    auto *close = new ChatButton(box, kRemoveStyle, QStringLiteral("remove"), &haptics, remove);
    close->row()->addWidget(new ChatIcon(close, icons::round::kClose, 14, Qt::white));
    close->setFixedSize(kRemove, kRemove);
    close->move(rtl ? box->width() - kRemove : 0, 0);
    return box;
}

} // namespace

ChatSendButton::ChatSendButton(QWidget *parent, std::function<void()> onSend)
    : IvraPressable(parent, kSendPress, QStringLiteral("send"), nullptr)
    , m_look(new ui::AnimationController(this, kSendMs))
{
    setFixedSize(kSendSize + 12, kSendSize + 12); // room for the glow
    setOnTap(std::move(onSend));
    connect(m_look, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void ChatSendButton::setReady(bool ready)
{
    // A repeated call with the same value must not start the animation again, as sync() calls this
    // every time.
    if (ready == m_ready)
        return;
    // Taps follow this flag through acceptsTaps(), so they are accepted or refused at once, while
    // the look takes kSendMs to catch up.
    m_ready = ready;
    if (ready)
        m_look->forward();
    else
        m_look->reverse();
}

void ChatSendButton::paintEvent(QPaintEvent *event)
{
    const double t = m_look->value();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(6, 6, kSendSize, kSendSize);
    if (t > 0) {
        // The amber glow: a soft ring fading out around the button.
        QRadialGradient glow(circle.center(), kSendSize / 2.0 + 7);
        glow.setColorAt(0.7, kit::withAlpha(kChatAccent, 0.45 * t));
        glow.setColorAt(1, kit::withAlpha(kChatAccent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(circle.center(), kSendSize / 2.0 + 7, kSendSize / 2.0 + 7);
    }
    const QColor off = kit::withAlpha(Qt::white, 0.14);
    QColor fill;
    // Blends each channel, alpha included, from faint white to the solid accent. Alpha goes from
    // 0.14 to 1, so halfway it is 0.14 + 0.86 * 0.5 = 0.57.
    fill.setRgbF(off.redF() + (kChatAccent.redF() - off.redF()) * float(t),
        off.greenF() + (kChatAccent.greenF() - off.greenF()) * float(t),
        off.blueF() + (kChatAccent.blueF() - off.blueF()) * float(t), off.alphaF() + (1 - off.alphaF()) * float(t));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(circle);
    // The icon's colour is not blended: it switches once the fill is more than halfway to the
    // accent.
    const QColor ink = t > 0.5 ? kChatBackground : kit::withAlpha(Qt::white, 0.45);
    const QRectF icon(circle.center().x() - 12, circle.center().y() - 12, 24, 24);
    ui::drawIcon(p, icon, icons::round::kSend, ink, layoutDirection() == Qt::RightToLeft);
    IvraPressable::paintEvent(event);
}

ChatComposer::ChatComposer(QWidget *parent, Actions actions, ui::Haptics &haptics)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_haptics(haptics)
    , m_column(new QVBoxLayout(this))
    , m_bar(new QWidget(this))
    , m_input(new kit::HintedTextEdit(m_bar))
    , m_send(new ChatSendButton(m_bar, [this] {
        if (m_actions.send)
            m_actions.send();
    }))
{
    m_column->setContentsMargins(12, 4, 12, 12);
    m_column->setSpacing(8);
    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(4, 4, 5, 4);
    row->setSpacing(0);
    // The tap handler keeps a reference to the action, not a copy, so the argument must be a field
    // of m_actions, which lives as long as the composer. A temporary would leave the handler with
    // a dangling reference.
    const auto iconButton = [this](uint icon, const QString &name, const std::function<void()> &action) {
        auto *button = new ChatButton(m_bar, kIconButtonStyle, name, &m_haptics, [&action] {
            if (action)
                action();
        });
        button->row()->addWidget(new ChatIcon(button, icon, 22, kit::withAlpha(Qt::white, 0.82)));
        button->setMinimumSize(40, 44);
        return button;
    };
    m_file = iconButton(icons::round::kAddCircleOutline, QStringLiteral("file"), m_actions.file);
    m_photo = iconButton(icons::outlined::kPhotoCamera, QStringLiteral("photo"), m_actions.photo);
    // Aligned to the bottom, like send, so the buttons stay beside the last line as the field
    // grows.
    row->addWidget(m_file, 0, Qt::AlignBottom);
    row->addWidget(m_photo, 0, Qt::AlignBottom);

    const i18n::IvraTextStyle text = i18n::ivraFont(15.5, 500);
    m_input->setFont(text.font);
    m_input->setHint(_x(QStringLiteral("hint")));
    m_input->setFrameShape(QFrame::NoFrame);
    m_input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_input->setCursorWidth(2);
    m_input->document()->setDocumentMargin(4);
    QPalette palette = m_input->palette();
    // The field paints no background of its own, here or in its viewport, so the glass painted by
    // the composer shows through.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText, kit::withAlpha(Qt::white, 0.5));
    m_input->setPalette(palette);
    m_input->viewport()->setAutoFillBackground(false);
    m_input->setContentsMargins(6, 6, 6, 6);
    // Connected after the font, hint and document margin are set, since fitInput() reads all
    // three. The call at the end of the constructor gives the empty field its first height, before
    // any change is signalled.
    connect(m_input->document(), &QTextDocument::contentsChanged, this, &ChatComposer::fitInput);
    row->addWidget(m_input, 1, Qt::AlignBottom);
    row->addSpacing(4);
    row->addWidget(m_send, 0, Qt::AlignBottom);
    m_column->addWidget(m_bar);
    fitInput();
}

void ChatComposer::sync(const IvraChatAttachment &attachment, bool uploading, bool canSend)
{
    // Comes before the early return below, because whether a message can go may change while the
    // attachment stays the same.
    m_send->setReady(canSend);
    // Names what the preview should show. An upload in progress takes precedence over a photo, and
    // a photo over a file; the prefixes keep a photo and a file with the same string apart.
    const QString key = uploading ? QStringLiteral("uploading")
        : attachment.image        ? QStringLiteral("photo:") + *attachment.image
        : attachment.fileName     ? QStringLiteral("file:") + *attachment.fileName
                                  : QString();
    // Leaves the present preview alone, so a sync that changes only the send button does not
    // rebuild the thumbnail.
    if (key == m_previewKey)
        return;
    m_previewKey = key;
    if (m_preview) {
        // Hiding frees its place in the layout immediately. Deletion is put off because the tap on
        // the preview's own remove button may have led here.
        m_preview->hide();
        m_preview->deleteLater();
        m_preview = nullptr;
    }
    const auto remove = [this] {
        if (m_actions.remove)
            m_actions.remove();
    };
    if (uploading)
        m_preview = new UploadSpinner(this);
    else if (attachment.image)
        m_preview = photoPreview(this, *attachment.image, m_haptics, remove);
    else if (attachment.fileName)
        m_preview = new ChatFileChip(this, *attachment.fileName, remove, &m_haptics);
    // Index 0 places the preview above the bar, which was added to the column first.
    if (m_preview)
        m_column->insertWidget(0, m_preview, 0, Qt::AlignLeading);
}

void ChatComposer::fitInput()
{
    // One to five lines, then it scrolls.
    const QFontMetrics metrics(m_input->font());
    // The document margin counts on both sides: 2 * 4 = 8. It narrows the hint's lines below and
    // adds to the height at the end.
    const int margin = int(2 * m_input->document()->documentMargin());
    int lines = 0;
    if (m_input->document()->isEmpty()) {
        // The hint wraps on a narrow screen: the field grows to show all of it.
        QTextLayout hint(m_input->hint(), m_input->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        hint.setTextOption(option);
        hint.beginLayout();
        // createLine() returns an invalid line once the text is used up, which ends the loop. Each
        // line needs its width set before the next is made, since that decides where the next one
        // starts.
        for (QTextLine line = hint.createLine(); line.isValid(); line = hint.createLine()) {
            // Before the first layout the viewport can be narrower than the margin, so the width
            // is kept at 1 or more.
            line.setLineWidth(std::max(1, m_input->viewport()->width() - margin));
            ++lines;
        }
        hint.endLayout();
    } else {
        // Counts wrapped lines, not paragraphs. A block that has not been laid out reports no
        // lines and still counts as one.
        for (QTextBlock block = m_input->document()->begin(); block.isValid(); block = block.next())
            lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    // An empty hint gives 0 lines and is raised to 1; seven lines are cut to 5 and the field
    // scrolls.
    lines = std::clamp(lines, 1, kMaxLines);
    // The 12 matches the input's top and bottom contents margins of 6. With a line spacing of 20,
    // two lines take 2 * 20 + 8 + 12 = 60.
    m_input->setFixedHeight(lines * metrics.lineSpacing() + margin + 12);
}

void ChatComposer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width changes how the text and the hint wrap without changing the document, so
    // contentsChanged would not report it.
    fitInput();
}

void ChatComposer::paintEvent(QPaintEvent *event)
{
    // The bar's glass from a picture, taken again when the bar moves or grows: the backdrop's
    // glyphs pass under it at every frame.
    const QRectF bar = QRectF(m_bar->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The bar can move inside the composer, for example when a preview appears above it, and the
    // picture would then show the glass in the old place.
    if (bar != m_barPainted) {
        m_barGlass.drop();
        m_barPainted = bar;
    }
    QPainter painter(this);
    m_barGlass.paint(painter, *this, event->region(), [&bar](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::withAlpha(Qt::white, 0.18), 1));
        p.setBrush(kit::withAlpha(Qt::white, 0.1));
        // Never more than half the height, so a low bar has fully round ends: a height of 47 gives
        // 23.5. From 56 upwards the radius stays at 28.
        const double radius = std::min(kBarRadius, bar.height() / 2);
        p.drawRoundedRect(bar, radius, radius);
    });
}

} // namespace ivra::chat
