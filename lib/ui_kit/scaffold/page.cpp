#include "page.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/entrance_effect.h>
#include <ui/device/haptics.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

constexpr double kBackSize = 44;
constexpr int kBackGap = 12;
const QMargins kHeaderInsets(16, 10, 16, 8);
const QMargins kBottomInsets(16, 0, 16, 14);
constexpr int kSubtitleGap = 4;
constexpr int kSubtitleFadeMs = 800;
constexpr int kSubtitleDelayMs = 400;

} // namespace

IvraPage::IvraPage(QWidget *parent, Options options)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_backdrop(new IvraBackdrop(this))
    , m_main(new QWidget(this))
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kDeepNavy);
    setPalette(palette);

    auto *column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(kHeaderInsets);
    header->setSpacing(kBackGap);
    if (m_options.onBack) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const bool swap = rtl && m_options.backIcon == icons::round::kArrowBack;
        m_back = new IvraRoundIcon(
            m_main, kRoundIconStyle, swap ? icons::round::kArrowForward : m_options.backIcon,
            [onBack = m_options.onBack, haptics = m_options.haptics] {
                ui::feel(haptics, ui::HapticKind::LightImpact);
                onBack();
            },
            kBackSize);
        // The forward arrow already points to the start edge of a right-to-left page; drawn
        // mirrored as well it would point away from it.
        if (swap)
            m_back->setLayoutDirection(Qt::LeftToRight);
        header->addWidget(m_back, 0, Qt::AlignTop);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_title = new IvraKineticText(m_main, m_options.title, i18n::ivraFont(27, 800, { .height = 1.15 }), false);
    texts->addWidget(m_title);
    if (!m_options.subtitle.isEmpty()) {
        texts->addSpacing(kSubtitleGap);
        m_subtitle = sheets::styledLabel(
            m_options.subtitle, i18n::ivraFont(15, 500, { .color = withAlpha(Qt::white, 0.72) }), m_main);
        texts->addWidget(m_subtitle);
        auto *fade = new ui::EntranceEffect(m_subtitle);
        fade->fade(0, 1, ui::Motion(kSubtitleFadeMs, ui::Curves::linear, kSubtitleDelayMs));
        fade->start();
    }
    header->addLayout(texts, 1);
    column->addLayout(header);
    if (m_options.body) {
        m_options.body->setParent(m_main);
        column->addWidget(m_options.body, 1);
    } else {
        column->addStretch(1);
    }

    if (m_options.bottom) {
        m_bottomBox = new QWidget(this);
        auto *box = new QVBoxLayout(m_bottomBox);
        box->setContentsMargins(kBottomInsets);
        m_options.bottom->setParent(m_bottomBox);
        box->addWidget(m_options.bottom);
    }
}

QRect IvraPage::column(const QRect &area) const
{
    const int width = qMin(area.width(), int(m_options.maxWidth));
    return { area.left() + (area.width() - width) / 2, area.top(), width, area.height() };
}

void IvraPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backdrop->setGeometry(rect());
    // The main box spans the page with the column inside it, so the shadows of the cards in the
    // column reach past its edges.
    const QRect box = column(rect());
    m_main->setGeometry(rect());
    m_main->layout()->setContentsMargins(box.left(), 0, width() - 1 - box.right(), 0);
    if (m_bottomBox) {
        const int height = m_bottomBox->hasHeightForWidth() ? m_bottomBox->heightForWidth(box.width())
                                                            : m_bottomBox->sizeHint().height();
        m_bottomBox->setGeometry(box.left(), box.bottom() + 1 - height, box.width(), height);
        m_bottomBox->raise();
    }
}

} // namespace ivra::kit
