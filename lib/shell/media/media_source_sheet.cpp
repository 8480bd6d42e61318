/*
 * Builds the rows of the source sheet and carries the choice from the tap to the picked file. A
 * tapped entry pops the navigator with its source as an integer; the coroutine waiting for the
 * sheet turns it back into a MediaSource and hands it to selectMedia. A result that is not an
 * integer counts as no choice.
 */
#include "media_source_sheet.h"
#include <ui_kit/kit/colors.h>

#include "select_media.h"

#include <ui/navigation/navigator.h>
#include <ui/overlay/sheets.h>

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ivra::shell {

namespace {

constexpr QColor kSheetColor = kit::kNavy;
constexpr QColor kDividerColor = kit::blackAt(0x1F);
constexpr double kTitleOpacity = 0.65;
constexpr int kTitleTopGap = 8;
constexpr int kBottomGap = 10;
constexpr int kRowHeight = 56;
constexpr int kDividerHeight = 16;
constexpr int kFontPx = 20;

// The size is in pixels, like the fixed row height, so the text keeps its proportion to the row.
QFont pickerFont(QFont::Weight weight)
{
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(kFontPx);
    font.setWeight(weight);
    return font;
}

// A hairline across the middle of a 16-px strip.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(kDividerHeight);
    }

protected:
    // For the 16-pixel strip height() / 2 is 8, so the line has 8 pixel rows above it and 7 below.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(0, height() / 2, width(), 1, kDividerColor); }
};

} // namespace

MediaSourceSheet::MediaSourceSheet(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    // Without spacing the rows alone fix the height: 8 above, three rows of 56, three dividers of
    // 16 and 10 below make 234 pixels.
    layout->setSpacing(0);
    layout->setContentsMargins(0, kTitleTopGap, 0, kBottomGap);

    auto *title = new QLabel(QStringLiteral("Choose Source"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(kRowHeight);
    title->setFont(pickerFont(QFont::Medium));
    QPalette palette = title->palette();
    QColor faded = Qt::white;
    // The fade sits in the text colour's alpha, so the rest of the label is not made translucent.
    faded.setAlphaF(kTitleOpacity);
    palette.setColor(QPalette::WindowText, faded);
    title->setPalette(palette);
    layout->addWidget(title);
    layout->addWidget(new Divider(this));
    addEntry(QStringLiteral("Gallery"), MediaSource::photoGallery);
    layout->addWidget(new Divider(this));
    addEntry(QStringLiteral("Camera"), MediaSource::camera);
    layout->addWidget(new Divider(this));
}

void MediaSourceSheet::addEntry(const QString &label, MediaSource source)
{
    auto *entry = new QPushButton(label, this);
    entry->setFlat(true);
    entry->setFixedHeight(kRowHeight);
    entry->setFont(pickerFont(QFont::DemiBold));
    entry->setCursor(Qt::PointingHandCursor);
    entry->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: none; }"));
    // source is captured by value because the lambda outlives this call. The navigator is looked
    // up at the click, when the sheet has been placed in one; if none is found, the tap does
    // nothing.
    connect(entry, &QPushButton::clicked, this, [this, source] {
        if (ui::Navigator *navigator = ui::Navigator::of(this))
            navigator->pop(Value(int(source)));
    });
    layout()->addWidget(entry);
}

QCoro::Task<std::optional<QList<SelectedFile>>> selectMediaWithSourceBottomSheet(
    QWidget *context, media::Media *media, const Clock *clock, QString uid)
{
    ui::SheetOptions options;
    options.backgroundColor = kSheetColor;
    const Value chosen = co_await ui::showModalBottomSheet(
        context, [] { return new MediaSourceSheet; }, options);
    if (!chosen.isInt())
        co_return std::nullopt;
    // The cast relies on the integer being one that addEntry made from a MediaSource.
    const auto source = MediaSource(chosen.toInt());
    // isVideo is true just for videoGallery, which neither entry of the sheet offers, so both
    // choices ask for a photo within the width and quality limits.
    co_return co_await selectMedia(media, clock, source,
        { .isVideo = source == MediaSource::videoGallery,
            .maxWidth = MediaSourceSheet::kMaxWidth,
            .imageQuality = MediaSourceSheet::kImageQuality,
            .uid = uid });
}

} // namespace ivra::shell
