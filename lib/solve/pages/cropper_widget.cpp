#include "cropper_widget.h"
#include <solve/solve_style.h>

#include "cropalert_widget.h"
#include "page_navigation.h"

#include <i18n/localizations.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/overlay/dialogs.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

constexpr int kBarHeight = 64;
constexpr int kPictureMargin = 24;

// The sample picture: a sheet of paper with a few lines of writing, drawn here so the mock-up
// needs nothing from the network.
class SamplePicture final : public QWidget {
public:
    explicit SamplePicture(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF paper = QRectF(rect()).adjusted(kPictureMargin, kPictureMargin, -kPictureMargin, -kPictureMargin);
        p.setPen(Qt::NoPen);
        p.setBrush(kCropperPaper);
        p.drawRoundedRect(paper, 6, 6);
        p.setBrush(kCropperPaperLines);
        for (int i = 0; i < 6; ++i) {
            const double width = paper.width() * (i % 3 == 2 ? 0.45 : 0.75);
            p.drawRoundedRect(QRectF(paper.left() + 20, paper.top() + 30 + i * 28, width, 8), 4, 4);
        }
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(paper.adjusted(10, 16, -10, -paper.height() / 2));
    }
};

} // namespace

CropperWidget::CropperWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(shell::createModel<CropperModel>(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 16);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new kit::IvraRoundIcon(this, kit::kRoundIconStyle, icons::round::kClose, [this] { popPage(this); }));
    QLabel *title = kit::sheets::styledLabel(
        i18n::FFLocalizations::of().getText(QStringLiteral("iryn2uc3")), i18n::ivraFont(20, 800), this);
    title->setAlignment(Qt::AlignCenter);
    bar->addWidget(title, 1);
    bar->addWidget(new kit::IvraRoundIcon(this, kit::kRoundIconStyle, icons::round::kHelpOutline, [this] {
        const ui::WidgetBuilder builder = [] { return new CropalertWidget; };
        ui::showDialog(this, builder);
    }));
    column->addLayout(bar);
    column->addWidget(new SamplePicture(this), 1);
    column->addWidget(new kit::IvraRoundIcon(
                          this, kit::kRoundIconStyle, icons::round::kCheck, [] {}, kBarHeight),
        0, Qt::AlignHCenter);
}

void CropperWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

} // namespace ivra::solve
