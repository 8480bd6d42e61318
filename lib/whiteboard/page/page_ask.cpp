// The page's ask bar: sending a question, the attach menu, picking and uploading.
#include "whiteboard_page.h"

#include "ask/ask_pill.h"
#include "page_style.h"
#include "page_texts.h"
#include "page_widgets.h"

#include <whiteboard/player/whiteboard_controller.h>

#include <backend/auth/session.h>
#include <backend/cloud/cloud_calls.h>
#include <ui_kit/sheets/sheet_handle.h>
#include <ui_kit/sheets/sheet_style.h>

#include <media/media.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <core/detached.h>
#include <core/outside_file.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

namespace {

// Limits the width alone. Together with the quality it is handed to the picker, which keeps down
// the size of the Base64 text made from the picture.
constexpr int kPickedImageMax = 1600;
constexpr int kPickedImageQuality = 75;
const kit::IvraPressStyle kTilePress { .pressMs = 120 };

// One row of the attach menu: the icon in a tinted circle and the label.
class SheetTile final : public kit::IvraPressable {
public:
    SheetTile(QWidget *parent, uint icon, const QString &label, const QColor &brand)
        : kit::IvraPressable(parent, kTilePress, label, nullptr)
        , m_icon(icon)
        , m_brand(brand)
    {
        setFixedHeight(56);
        auto *row = new QHBoxLayout(this);
        // The leading 72 px are kept free for the circle, which is painted from 16 to 56 and is no
        // part of the layout.
        wbSetMargins(row, this, 16 + 40 + 16, 0, 16, 0);
        auto *text = wbLabel(label, wbUi(16, wbcolor::kDarkText), this);
        // Lets presses on the words through to the tile, which handles the tap.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text, 1);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (press() > 0)
            p.fillRect(rect(), withAlpha(wbcolor::kDarkText, 0.05 * press()));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Mirrored by hand for right-to-left: in a tile 360 wide the circle starts at 360 - 16 -
        // 40 = 304.
        const QRectF circle(rtl ? width() - 16 - 40 : 16, 8, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_brand, 0.1));
        p.drawEllipse(circle);
        ui::drawIcon(p, circle.adjusted(9.5, 9.5, -9.5, -9.5), m_icon, m_brand);
        kit::IvraPressable::paintEvent(event);
    }

private:
    uint m_icon;
    QColor m_brand;
};

// The attach menu's content. It does no picking itself: a tapped tile closes the sheet with
// "camera", "gallery" or "file", and showAttachMenu compares against the same words, so the two
// must change together.
class AttachMenu final : public QWidget {
public:
    AttachMenu(bool isAr, const QColor &brand)
    {
        setObjectName(QStringLiteral("wb-attach-menu"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 10, 0, 10);
        column->setSpacing(0);
        column->addWidget(new kit::IvraSheetHandle(this), 0, Qt::AlignHCenter);
        column->addSpacing(10);
        const struct {
            uint icon;
            WbText label;
            const char *result;
        } tiles[] = {
            { icons::outlined::kPhotoCamera, wbtext::kCamera, "camera" },
            { icons::outlined::kPhotoLibrary, wbtext::kPhotos, "gallery" },
            { icons::outlined::kDescription, wbtext::kFile, "file" },
        };
        for (const auto &tile : tiles) {
            auto *button = new SheetTile(this, tile.icon, tile.label.pick(isAr), brand);
            // The result is copied into a QString held by the callback, as the tiles array is gone
            // once the constructor returns.
            button->setOnTap(
                [this, result = QString::fromLatin1(tile.result)] { kit::sheets::closeOwnRoute(this, Value(result)); });
            column->addWidget(button);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 24), 24, 24);
    }
};

} // namespace

// An attachment alone is enough to send, but one still uploading blocks even a typed question,
// since it has no URL yet.
bool WhiteboardPage::canSend() const
{
    const BoardStatus status = m_c->status();
    if (status == BoardStatus::thinking || status == BoardStatus::listening)
        return false;
    if (m_attachment && m_attachment->uploading)
        return false;
    return !m_ask->field()->text().trimmed().isEmpty() || m_attachment.has_value();
}

// Sends the given text, or the field's when there is none. The question and the attachment's data
// are gathered first, then the bar is emptied, and the request runs on its own after that.
void WhiteboardPage::send(std::optional<QString> text)
{
    const QString q = text.value_or(m_ask->field()->text()).trimmed();
    // The Return key gets here without regard to the send button's enabled state, so the empty and
    // the uploading case are tested again.
    if ((q.isEmpty() && !m_attachment) || (m_attachment && m_attachment->uploading))
        return;
    m_ask->field()->clearFocus();
    const bool ar = isAr();
    AskAttachments attachments;
    QString question = q;
    if (m_attachment && m_attachment->kind == WbAttachment::Kind::file) {
        // A file sent without words gets a standard request to explain it, as the question must
        // not be empty.
        if (question.isEmpty())
            question = wbtext::kExplainFile.pick(ar);
        // Set by now: a running upload was turned away above, and a failed one removes its
        // attachment.
        attachments.fileUrl = m_attachment->url;
        attachments.fileName = m_attachment->name;
    } else if (m_attachment) {
        if (question.isEmpty())
            question = wbtext::kExplainPicture.pick(ar);
        attachments.imageBase64 = m_attachment->base64;
    }
    // An idea chip's text was never typed: only the field's own text goes back to it. Cleared
    // first, since a client that fails at once ends the question before ask returns.
    const QString typed = text ? QString() : m_ask->field()->text();
    m_ask->field()->clear();
    // Comes after the data was copied out, because this drops the attachment. It also raises the
    // serial.
    setAttachment(std::nullopt);
    startDetached(ask(question, attachments, typed), lcWhiteboard(), QStringLiteral("Whiteboard question"));
}

// The parameters are taken by value because the coroutine goes on after send has returned and its
// locals are gone.
QCoro::Task<> WhiteboardPage::ask(QString question, AskAttachments attachments, QString typed)
{
    // The page may be destroyed during the wait. The guard is therefore tested before any member
    // is touched.
    QPointer<WhiteboardPage> self(this);
    const bool asked = co_await m_c->session().ask(std::move(question), std::move(attachments));
    // A failed question is not lost, unless the student has started another one meanwhile.
    if (!self || asked || typed.isEmpty() || !m_ask->field()->text().isEmpty())
        co_return;
    // setText emits textChanged, so the pill's edited callback runs just as it does for typing.
    m_ask->field()->setText(typed);
}

// The one place where an attachment is set or cleared. The serial rises each time, so an upload
// begun under 4 can tell, on finding 5, that its attachment was replaced or removed.
void WhiteboardPage::setAttachment(std::optional<WbAttachment> attachment)
{
    ++m_attachmentSerial;
    m_attachment = std::move(attachment);
    sync();
}

QCoro::Task<> WhiteboardPage::showAttachMenu()
{
    ui::SheetOptions options;
    // The menu paints its own white shape; an opaque sheet behind it would fill in the rounded
    // corners.
    options.backgroundColor = Qt::transparent;
    QPointer<WhiteboardPage> self(this);
    const Value chosen = co_await ui::showModalBottomSheet(
        this, [ar = isAr(), brand = m_pal.brand] { return new AttachMenu(ar, brand); }, options);
    // A sheet closed without a choice gives no string, and nothing more happens.
    if (!self || !chosen.isString())
        co_return;
    const QString choice = chosen.toString();
    // "gallery" has no test of its own: whatever is not "file" picks an image, and only "camera"
    // uses the camera.
    if (choice == QStringLiteral("file"))
        co_await pickFile();
    else
        co_await pickImage(choice == QStringLiteral("camera"));
}

QCoro::Task<> WhiteboardPage::pickImage(bool camera)
{
    QPointer<WhiteboardPage> self(this);
    media::ImagePickOptions options;
    options.maxWidth = kPickedImageMax;
    options.imageQuality = kPickedImageQuality;
    const auto picked = co_await m_devices.media.imagePicker().pickImage(
        camera ? media::ImageSource::Camera : media::ImageSource::Gallery, options);
    if (!self)
        co_return;
    // There are two layers to the result: an error is logged, while a pick that succeeded without
    // a picture ends silently below.
    if (!picked) {
        log(lcWhiteboard(), QStringLiteral("Whiteboard image pick failed: ") + picked.error().toString());
        co_return;
    }
    if (!picked->has_value())
        co_return;
    const media::PickedFile &file = **picked;
    WbAttachment attachment;
    attachment.kind = WbAttachment::Kind::image;
    attachment.name = file.name;
    attachment.size = file.bytes.size();
    // The chip makes its thumbnail from the raw bytes, the question carries the Base64 text. That
    // text is a third longer: 300,000 bytes become 400,000 characters.
    attachment.bytes = file.bytes;
    attachment.base64 = QString::fromLatin1(file.bytes.toBase64());
    // uploading keeps its default of false, so the picture can be sent at once.
    setAttachment(std::move(attachment));
}

QCoro::Task<> WhiteboardPage::pickFile()
{
    QPointer<WhiteboardPage> self(this);
    const auto chosen = co_await m_devices.media.filePicker().choosePath({});
    if (!self)
        co_return;
    if (!chosen) {
        log(lcWhiteboard(), QStringLiteral("Whiteboard file pick failed: ") + chosen.error().toString());
        co_return;
    }
    if (!chosen->has_value())
        co_return;
    const QString path = **chosen;
    // The size is checked before the file is read: a huge file is never loaded.
    const QFileInfo info(path);
    // A file of exactly 52,428,800 bytes is still accepted.
    if (info.size() > kWbMaxFileBytes) {
        toast(wbtext::kFileTooBig.pick(isAr()), icons::outlined::kInsertDriveFile, true);
        co_return;
    }
    // The limit is passed on to the read as well, since the file can grow after its size was
    // checked. That error gets the same message as the check above.
    const Result<QByteArray> read = readOutsideFile(path, kWbMaxFileBytes);
    if (!read && read.error().code == codes::kOutOfRange) {
        toast(wbtext::kFileTooBig.pick(isAr()), icons::outlined::kInsertDriveFile, true);
        co_return;
    }
    if (!read) {
        log(lcWhiteboard(), QStringLiteral("Whiteboard file pick failed: ") + read.error().message);
        co_return;
    }
    const QByteArray &bytes = *read;
    // An empty file is dropped without a message, before any attachment appears.
    if (bytes.isEmpty())
        co_return;
    WbAttachment attachment;
    attachment.kind = WbAttachment::Kind::file;
    attachment.name = info.fileName();
    attachment.size = bytes.size();
    // Set before the attachment is shown, so that canSend refuses until the upload has finished.
    attachment.uploading = true;
    setAttachment(std::move(attachment));
    // The serial is read right after setAttachment raised it, so it belongs to this very file.
    co_await upload(m_attachmentSerial, info.fileName(), bytes);
}

// Uploads the bytes and enters the URL into the attachment, provided the serial still matches.
// Both outcomes are settled after the wait, when the student may have removed or replaced the
// file.
QCoro::Task<> WhiteboardPage::upload(int serial, QString name, QByteArray bytes)
{
    QPointer<WhiteboardPage> self(this);
    QString failure;
    std::optional<QString> url;
    const QString uid = m_session.uid();
    if (uid.isEmpty()) {
        failure = QStringLiteral("not signed in");
    } else {
        // Only the name's extension goes into the path; the clock's microseconds tell one upload
        // from the next.
        url = co_await backend::uploadData(m_app, wbUploadPath(uid, m_devices.clock.nowMicros(), name), bytes);
        if (!url)
            failure = QStringLiteral("upload failed");
    }
    if (!self)
        co_return;
    // Tested anew after the wait. Without it a late result could put its URL on another attachment
    // or clear one chosen since.
    const bool current = serial == m_attachmentSerial && m_attachment;
    if (url) {
        if (current) {
            m_attachment->url = url;
            m_attachment->uploading = false;
            sync();
        }
        // A finished upload whose attachment is gone ends here without touching the bar.
        co_return;
    }
    log(lcWhiteboard(), QStringLiteral("Whiteboard upload failed: ") + failure);
    // Removes only the attachment this upload belongs to. The message below appears either way.
    if (current)
        setAttachment(std::nullopt);
    toast(wbtext::kUploadFailed.pick(isAr()), icons::round::kCloudOff, true);
}

} // namespace ivra::whiteboard
