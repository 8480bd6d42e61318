#include "sign_in_stand_in.h"

#include <ui_kit/kit/colors.h>

#include <QPainter>

namespace ivra::shell {

namespace {
constexpr int kMargin = 32;
constexpr int kFontPx = 18;
} // namespace

SignInStandIn::SignInStandIn(QWidget *parent)
    : QWidget(parent)
{
}

QString SignInStandIn::message()
{
    return QStringLiteral("Signing in is not available yet: the account pages are still being built.");
}

void SignInStandIn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kit::kDeepNavy);
    QFont font(QStringLiteral("Readex Pro"));
    font.setPixelSize(kFontPx);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(
        rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignCenter | Qt::TextWordWrap, message());
}

QWidget *signInStandInPage()
{
    return new SignInStandIn;
}

} // namespace ivra::shell
