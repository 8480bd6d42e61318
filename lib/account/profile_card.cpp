#include "profile_card.h"

#include "account_texts.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/one_line_label.h>
#include <ui_kit/sheets/ghost_button.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace ivra::account {

namespace {

constexpr int kAvatar = 58;
constexpr double kRadius = 22;
const QMargins kPadding(16, 16, 16, 16);
constexpr QColor kAvatarStart = kit::kCyan;
constexpr QColor kAvatarEnd = kit::kIndigo;

// The avatar: the blue diagonal gradient with the letter in the middle.
class Avatar final : public QWidget {
public:
    Avatar(QWidget *parent, QString letter)
        : QWidget(parent)
        , m_letter(std::move(letter))
    {
        setFixedSize(kAvatar, kAvatar);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
        gradient.setColorAt(0, kAvatarStart);
        gradient.setColorAt(1, kAvatarEnd);
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawEllipse(rect());
        p.setPen(Qt::white);
        p.setFont(i18n::ivraFont(24, 800).font);
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

// The address on one line at the card's start edge, cut at its end when the card is narrow: a
// break at its dots would read as two addresses. Its letters run left to right in either
// direction of the app.
QLabel *addressLabel(QWidget *parent, const QString &email)
{
    auto *label = new kit::OneLineLabel(parent, email);
    label->setFont(i18n::ivraFont(13.5, 500).font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kit::withAlpha(Qt::white, 0.7));
    label->setPalette(palette);
    const bool rtl = parent->layoutDirection() == Qt::RightToLeft;
    label->setLayoutDirection(Qt::LeftToRight);
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    return label;
}

} // namespace

ProfileCard::ProfileCard(
    QWidget *parent, const QString &name, const QString &email, std::function<void()> onEdit, ui::Haptics *haptics)
    : QWidget(parent)
    , m_name(name)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding);
    row->setSpacing(14);
    row->addWidget(new Avatar(this, initial()));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    QLabel *nameLabel = kit::sheets::styledLabel(m_name, i18n::ivraFont(19, 800, { .color = Qt::white }), this);
    nameLabel->setObjectName(QStringLiteral("profileName"));
    texts->addWidget(nameLabel);
    if (!email.isEmpty())
        texts->addWidget(addressLabel(this, email));
    texts->addStretch();
    row->addLayout(texts, 1);
    auto *edit = new kit::IvraGhostButton(this,
        { .label = settings::_x(QStringLiteral("edit_name")),
            .onTap = std::move(onEdit),
            .height = 40,
            .haptics = haptics });
    // The name wraps and the address shortens; the button's label never does.
    edit->setMinimumWidth(edit->sizeHint().width());
    row->addWidget(edit);
}

QString ProfileCard::initial() const
{
    // The first character as the reader sees it, so a letter with its marks stays whole.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, m_name);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? m_name.left(end).toUpper() : QString();
}

void ProfileCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::withAlpha(Qt::white, 0.14), 1));
    p.setBrush(kit::withAlpha(Qt::white, 0.08));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace ivra::account
