/*
 * Builds and paints the ask bar, its send button and the chip for a waiting attachment. The
 * widgets hold no rules about what may be sent: user actions go out through callbacks, and the
 * owner hands the resulting state back through the two sync methods. The pill's sync sets the hint
 * and the enabled states, and the send button picks its colours from its own. The chip's sync
 * stores the decoded thumbnail, the icon and the upload flag, which its paintEvent then draws
 * beside the label widgets.
 */
#include "ask_pill.h"

#include <whiteboard/engine/render/wb_palette.h>
#include <whiteboard/page/page_style.h>
#include <whiteboard/page/page_texts.h>
#include <whiteboard/page/page_widgets.h>

#include <ui_kit/kit/spinner.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ivra::whiteboard {

namespace {
const kit::IvraPressStyle kSendPress { .pressMs = 180, .ringRadius = kit::IvraPressStyle::kRound };
constexpr int kChipMaxWidth = 320;
// Side of the square thumbnail. The layout's reserved space, the chip's height and the painting
// are all derived from it.
constexpr int kThumb = 44;
} // namespace

WbSendButton::WbSendButton(QWidget *parent, const QColor &brand)
    : kit::IvraPressable(parent, kSendPress, QStringLiteral("Send"), nullptr)
    , m_brand(brand)
{
    setFixedSize(40, 40);
}

// paintEvent chooses its colours by isEnabled(), so a change of that state needs a repaint.
void WbSendButton::changeEvent(QEvent *event)
{
    kit::IvraPressable::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void WbSendButton::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? m_brand : withAlpha(Qt::white, 0.9));
    p.drawEllipse(QRectF(rect()));
    ui::drawIcon(p, QRectF(11, 11, 18, 18), icons::round::kSend, isEnabled() ? QColor(Qt::white) : wbcolor::kNearBlack,
        layoutDirection() == Qt::RightToLeft);
    kit::IvraPressable::paintEvent(event);
}

WbAskPill::WbAskPill(QWidget *parent, const QColor &brand, Actions actions)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
    , m_attach(new WbIconButton(
          this, icons::round::kAddCircleOutline, 24, withAlpha(Qt::white, 0.85), 40, QStringLiteral("Attach")))
    , m_send(new WbSendButton(this, brand))
{
    setFixedHeight(52);
    m_field->setObjectName(QStringLiteral("wb-ask-field"));
    m_field->setFrame(false);
    m_field->setFont(wbUi(15, Qt::white).font);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: white; }"));
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::PlaceholderText, withAlpha(Qt::white, 0.45));
    palette.setColor(QPalette::Text, Qt::white);
    // Set besides the style sheet, which gives only the text colour; the fainter placeholder comes
    // from here.
    m_field->setPalette(palette);
    connect(m_field, &QLineEdit::textChanged, this, [edited = actions.edited] { edited(); });
    // Takes a copy of actions.send, so it has to stay above the line that moves the same function
    // into the send button.
    connect(m_field, &QLineEdit::returnPressed, this, [send = actions.send] { send(); });
    m_attach->setOnTap(std::move(actions.attach));
    m_send->setOnTap(std::move(actions.send));
    auto *row = new QHBoxLayout(this);
    wbSetMargins(row, this, 18, 0, 6, 0);
    row->setSpacing(0);
    row->addWidget(m_field, 1);
    row->addWidget(m_attach);
    row->addWidget(m_send);
}

// Leaves the field's text alone, so calling this in answer to an edit does not set off textChanged
// again.
void WbAskPill::sync(bool isAr, bool fileAttached, bool canAttach, bool canSend)
{
    const QString hint = (fileAttached ? wbtext::kAskFileHint : wbtext::kAskHint).pick(isAr);
    m_field->setPlaceholderText(hint);
    m_field->setAccessibleName(hint);
    m_attach->setEnabled(canAttach);
    m_send->setEnabled(canSend);
}

void WbAskPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(wbcolor::kNearBlack);
    // The radius is half the fixed height of 52, which makes both ends full half circles.
    p.drawRoundedRect(QRectF(rect()), 26, 26);
}

WbAttachmentChip::WbAttachmentChip(QWidget *parent, const QColor &brand, std::function<void()> onRemove)
    : QWidget(parent)
    , m_brand(brand)
    , m_spin(new kit::SpinnerAnimation(this))
{
    setMaximumWidth(kChipMaxWidth);
    // Maximum makes the size hint the upper limit: the chip may shrink, but a wide parent does not
    // stretch it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_name = wbLabel({}, wbUi(13.5, wbcolor::kDarkText, 600), this);
    m_detail = wbLabel({}, wbUi(12, wbcolor::kMuted), this);
    auto *remove
        = new WbIconButton(this, icons::round::kClose, 18, wbcolor::kMuted, 30, QStringLiteral("Remove attachment"));
    remove->setOnTap(std::move(onRemove));
    m_remove = remove;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_name);
    texts->addWidget(m_detail);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(0);
    // The thumbnail is painted, not a widget, so the layout must leave it room: margin 6 + 44 + 10
    // starts the texts at x = 60, 10 px past the picture's edge.
    row->addSpacing(kThumb + 10);
    row->addLayout(texts, 1);
    row->addSpacing(6);
    row->addWidget(m_remove);
    setFixedHeight(kThumb + 12);
}

void WbAttachmentChip::sync(const WbAttachment &attachment, bool isAr)
{
    m_uploading = attachment.uploading;
    // 0 means no icon of its own; paintEvent then uses the plain document icon, which also covers
    // a picture that cannot be decoded.
    m_fileIcon = attachment.kind == WbAttachment::Kind::file ? wbFileIcon(attachment.name) : 0;
    // Cleared first, or the previous picture would remain when the new attachment is a file or
    // unreadable.
    m_thumb = {};
    if (attachment.kind == WbAttachment::Kind::image) {
        QImage image = QImage::fromData(attachment.bytes);
        // The scaling fills the square with the shorter side: 800 x 400 becomes 88 x 44, and
        // paintEvent cuts off the rest.
        if (!image.isNull())
            m_thumb = QPixmap::fromImage(
                image.scaled(kThumb, kThumb, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    }
    // The label holds only what fits in 200 px. The tooltip keeps the whole name, and nameText
    // reads it back from there.
    m_name->setText(m_name->fontMetrics().elidedText(attachment.name, Qt::ElideRight, 200));
    m_name->setToolTip(attachment.name);
    m_detail->setText(attachment.uploading ? wbtext::kUploading.pick(isAr) : wbSizeText(attachment.size));
    // The remove button and the spinner share the trailing end of the chip, so just one of them
    // shows at a time.
    m_remove->setVisible(!attachment.uploading);
    m_spin->setRunning(attachment.uploading);
    setAccessibleName(attachment.name);
    update();
}

QString WbAttachmentChip::nameText() const
{
    return m_name->toolTip();
}

QString WbAttachmentChip::detailText() const
{
    return m_detail->text();
}

void WbAttachmentChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withAlpha(wbcolor::kDarkText, 0.1), 1));
    p.setBrush(Qt::white);
    // The half-pixel inset centres the 1 px border on whole pixels and keeps it inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Layouts mirror themselves for right-to-left, painted parts do not: at a width of 320 the
    // thumbnail moves from x = 6 to 320 - 6 - 44 = 270.
    const QRectF thumb(rtl ? width() - 6 - kThumb : 6, 6, kThumb, kThumb);
    QPainterPath clip;
    clip.addRoundedRect(thumb, 10, 10);
    if (!m_thumb.isNull()) {
        // Saved and restored so that the rounded clip does not cut the spinner drawn further down.
        p.save();
        p.setClipPath(clip);
        // Centres the overhang: a pixmap 88 wide starts (88 - 44) / 2 = 22 px left of the square.
        p.drawPixmap(
            thumb.topLeft() - QPointF((m_thumb.width() - kThumb) / 2.0, (m_thumb.height() - kThumb) / 2.0), m_thumb);
        p.restore();
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_brand, 0.1));
        p.drawPath(clip);
        ui::drawIcon(
            p, thumb.adjusted(11, 11, -11, -11), m_fileIcon ? m_fileIcon : icons::outlined::kDescription, m_brand);
    }
    if (m_uploading) {
        const QRectF spot(rtl ? 12 : width() - 12 - 18, (height() - 18) / 2.0, 18, 18);
        kit::paintSpinner(p, spot, m_brand, 2, m_spin->phase());
    }
}

} // namespace ivra::whiteboard
