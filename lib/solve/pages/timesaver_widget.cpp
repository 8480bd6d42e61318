#include "timesaver_widget.h"

#include <ui_kit/kit/card_box.h>

#include <i18n/localizations.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace ivra::solve {

namespace {

// The nine suggestions by their translation keys; six run over a second line.
const std::pair<const char *, const char *> kSuggestionKeys[] = {
    { "1p0t10my", nullptr },
    { "mg512v5x", nullptr },
    { "8mz1l1gk", "r53apjst" },
    { "h6xvu96w", "7ljothqy" },
    { "j5zgqeb6", "xuyweffd" },
    { "q0ez2hff", "kjzcvgv5" },
    { "kwfwv456", "jux8cd3b" },
    { "585jl40a", "bsn4sxt9" },
    { "uanz6qib", nullptr },
};
constexpr char kSavedSeconds[] = "4"; // the card always says the same

QString text(const char *key)
{
    return i18n::FFLocalizations::of().getText(QString::fromLatin1(key));
}

} // namespace

QStringList TimesaverWidget::suggestions()
{
    QStringList out;
    for (const auto &[first, second] : kSuggestionKeys)
        out.append(second ? text(first).trimmed() + u'\n' + text(second).trimmed() : text(first).trimmed());
    return out;
}

TimesaverWidget::TimesaverWidget(QWidget *parent)
    : QWidget(parent)
    , m_shadows(new kit::HeldShadows(this))
{
    using kit::sheets::styledLabel;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *card = new kit::IvraCardBox(this, 24);
    card->castOn(*m_shadows);
    outer->addWidget(card);

    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(22, 22, 22, 20);
    column->setSpacing(10);
    QLabel *title = styledLabel(text("pcaffbly"), i18n::ivraFont(24, 800, { .color = kit::kNavy }), card);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);

    auto *took = new QHBoxLayout;
    took->setSpacing(8);
    took->addStretch(1);
    const i18n::IvraTextStyle plain = i18n::ivraFont(16, 600, { .color = kit::kNavy });
    QLabel *tookText = styledLabel(text("bx7lq8q8"), plain, card);
    QLabel *number
        = styledLabel(QString::fromLatin1(kSavedSeconds), i18n::ivraFont(34, 800, { .color = kit::kGreen }), card);
    QLabel *seconds = styledLabel(text("3fsh7g3f"), plain, card);
    for (QLabel *label : { tookText, number, seconds }) {
        label->setWordWrap(false);
        took->addWidget(label, 0, Qt::AlignVCenter);
    }
    took->addStretch(1);
    column->addLayout(took);

    column->addWidget(
        styledLabel(text("u3a5nt9o"), i18n::ivraFont(15, 700, { .color = kit::kNavy, .height = 1.3 }), card));
    const i18n::IvraTextStyle item
        = i18n::ivraFont(14.5, 500, { .color = kit::withAlpha(kit::kNavy, 0.8), .height = 1.3 });
    for (const QString &suggestion : suggestions())
        column->addWidget(styledLabel(
            QStringLiteral("• ") + QString(suggestion).replace(u'\n', QStringLiteral("\n   ")), item, card));

    column->addSpacing(8);
    auto *back = new kit::IvraGlowButton(card, kit::kGlowButtonStyle,
        {
            .label = text("ka591qwx"),
            .color = kit::kNavy,
            .textColor = Qt::white,
        });
    back->setOnTap([back] { kit::sheets::closeOwnRoute(back); });
    column->addWidget(back);
    card->shadows().cast(back);
}

void TimesaverWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_shadows->paint(painter, event->region());
}

} // namespace ivra::solve
