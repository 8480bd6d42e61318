/*
 * Provides the frame the lecture mock-up pages are built on: a gradient page with a centred
 * scrolling column, labels that follow the reading direction, and a white card. A page calls
 * gradientScrollColumn first, fills the column it returns, and may then use shadows(), whose
 * pointer is set during that call.
 */
#include "mockup_page.h"

#include <i18n/localizations.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/pages/wait_page_parts.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/theme.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::lectures {

namespace {

constexpr int kPageMargin = 20;
constexpr int kSectionSpacing = 20;
// Against two spacers of stretch 1 the column gets 1000/1002 of the width. With 800 px inside the
// margins it stops at 560 and each spacer takes 120.
constexpr int kColumnStretch = 1000;

} // namespace

MockupPage::MockupPage(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

QVBoxLayout *MockupPage::gradientScrollColumn()
{
    QVBoxLayout *page = kit::pages::gradientPage(this, kit::FlutterFlowTheme::of().secondary(), false);
    page->setContentsMargins(0, 0, 0, 0);
    auto *content = new kit::ShadowHolder;
    // Null until this point, so shadows() must not be used earlier.
    m_shadows = &content->shadows();
    auto *centred = new QVBoxLayout(content);
    centred->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    // The column takes nearly all the width until it is kColumnWidth wide; the spacers beside
    // it take the rest.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *inner = new QWidget(content);
    inner->setMaximumWidth(kColumnWidth);
    row->addWidget(inner, kColumnStretch);
    row->addStretch(1);
    centred->addLayout(row);
    centred->addStretch(1);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSectionSpacing);

    auto *scroll = new kit::IvraScrollArea(this);
    scroll->setContent(content);
    page->addWidget(scroll);
    return column;
}

void MockupPage::mousePressEvent(QMouseEvent *event)
{
    // Taking the focus onto the page itself is what removes it from a text field or button.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void MockupPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Queued, so the repaint request runs from the event loop after this show event has returned;
    // m_shown keeps later shows from repeating it.
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

QString keyedText(const char *key)
{
    return i18n::FFLocalizations::of().getText(QString::fromLatin1(key));
}

QLabel *leadingLabel(const QString &text, const i18n::IvraTextStyle &style, QWidget *parent)
{
    QLabel *label = kit::sheets::styledLabel(text, style, parent);
    // The side is chosen here, and AlignAbsolute stops Qt from mirroring it again, which would put
    // right-to-left text back on the left.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    return label;
}

MockupCard::MockupCard(QWidget *parent, int padding)
    : ShadowBox(parent, { .radius = kRadius, .shadows = kit::ivraCard(kRadius).shadows })
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(8);
}

void MockupCard::paintFace(QPainter &painter, const QRectF &box)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::FlutterFlowTheme::of().primaryBackground());
    painter.drawRoundedRect(box, kRadius, kRadius);
}

} // namespace ivra::lectures
