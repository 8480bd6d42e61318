/*
 * Asks for a field of study in the student's own words on a bottom sheet. askOtherMajor opens the
 * sheet and waits; the field's submit and the button both end in submit, which closes the sheet's
 * route with the tidied text, and that text becomes the coroutine's result. The sheet paints its
 * own rounded background, because the route is opened with a transparent one, and its button's
 * shadow with it.
 */
#include "other_major_sheet.h"

#include "onb_style.h"

#include <onboarding/flow/onboarding_texts.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/layer_shadow.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace ivra::onboarding {

namespace {

const kit::IvraFieldStyle kFieldStyle = { .textSize = 18,
    .textWeight = 700,
    .hintSize = 16,
    .hintWeight = 500,
    .hintAlpha = 0.45,
    .fillAlpha = 0.1,
    .iconAlpha = 0.75,
    .radius = 20,
    .idleBorderAlpha = 0.22,
    .idleBorderWidth = 1.5,
    .focusedBorderWidth = 2,
    .paddingX = 18,
    .paddingY = 18 };

// The handle over the sheet's title.
class Handle final : public QWidget {
public:
    explicit Handle(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(40, 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(style::alpha(Qt::white, 0.3));
        p.drawRoundedRect(rect(), 2, 2);
    }
};

QString collapsed(const QString &text)
{
    // Each run of white space, tabs included, becomes one space before the ends are trimmed: "
    // Marine   biology " gives "Marine biology", and blank input gives an empty string. The
    // pattern is static so that it is built once.
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return QString(text).replace(spaces, QStringLiteral(" ")).trimmed();
}

} // namespace

OtherMajorSheet::OtherMajorSheet(QWidget *parent, const QString &initial)
    : QWidget(parent)
    , m_field(new kit::IvraField(this,
          { .hint = _tr(QStringLiteral("mj_other_h")),
              .prefixIcon = icons::round::kSchool,
              .onSubmitted = [this](const QString &) { submit(); } },
          kFieldStyle))
    , m_shadows(new kit::HeldShadows(this))
{
    kit::castOnLayer(this, [this](kit::HeldShadows &layer) { layer.cast(m_shadows); });
    using namespace style;
    m_field->lineEdit()->setText(initial);
    // QLineEdit also cuts text it already holds, so an initial text over the limit is shortened
    // here.
    m_field->lineEdit()->setMaxLength(kMaxLength);
    m_field->lineEdit()->setAccessibleName(_tr(QStringLiteral("mj_other_t")));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 10, 22, 16);
    column->setSpacing(0);
    column->addWidget(new Handle(this), 0, Qt::AlignHCenter);
    column->addSpacing(18);
    auto *title = kit::sheets::styledLabel(_tr(QStringLiteral("mj_other_t")), typeface(22, 800), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(6);
    auto *note = kit::sheets::styledLabel(
        _tr(QStringLiteral("mj_other_s")), typeface(14.5, 500, alpha(Qt::white, 0.75)), this);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    column->addSpacing(18);
    column->addWidget(m_field);
    column->addSpacing(16);
    auto *button = new kit::IvraGlowButton(this, kit::kGlowButtonStyle,
        { .label = _tr(QStringLiteral("cont")), .onTap = [this] { submit(); }, .height = 58 });
    column->addWidget(button);
    // The sheet paints this shadow in its own paintEvent, which runs before its children paint, so
    // it lies under the button.
    m_shadows->cast(button);
}

void OtherMajorSheet::submit()
{
    // Empty text is not held back: it closes the sheet with an empty string, which the caller
    // receives as an answer and not as a dismissal.
    kit::sheets::closeOwnRoute(this, collapsed(m_field->text()));
}

void OtherMajorSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Lets the student type at once, without tapping the field first.
    m_field->setFocus();
}

void OtherMajorSheet::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF box = rect();
    // The shape reaches 28 below the widget, as far as its corner radius, and the clip cuts that
    // part off. Only the top corners look round: a sheet 300 high gets a shape of 328 whose lower
    // corners begin at 300.
    shape.addRoundedRect(box.adjusted(0, 0, 0, 28), 28, 28);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, kit::kNavy);
    fill.setColorAt(1, kit::kDeepNavy);
    p.setClipRect(box);
    p.fillPath(shape, fill);
    // After the fill, which would otherwise cover the shadow.
    m_shadows->paint(p, event->region());
}

QCoro::Task<std::optional<QString>> askOtherMajor(QWidget *context, QString initial)
{
    // initial is taken by value and copied into the builder, so the text does not depend on a
    // caller's string that may be gone while the coroutine waits.
    const Value result
        = co_await ui::showModalBottomSheet(context, [initial] { return new OtherMajorSheet(nullptr, initial); },
            { .scrollControlled = true,
                .backgroundColor = Qt::transparent,
                .barrierColor = kit::blackAt(115),
                .maxWidth = 560 });
    // A sheet closed without a string was dismissed; nullopt lets the caller tell that from an
    // empty answer.
    if (!result.isString())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace ivra::onboarding
