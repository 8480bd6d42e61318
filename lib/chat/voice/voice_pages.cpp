/*
 * Builds a page of theme-styled cards in a scroll area over a gradient, entirely in the VoicePage
 * constructor. The two widget classes differ only in the VoicePageTexts they pass and the model
 * they create. Texts are looked up, and the colours of labels and icons read from the theme, while
 * the page is built, whereas VoiceCard reads its background colour at each paint. The buttons only
 * write a log line.
 */
#include "voice_pages.h"

#include <chat/ui/chat_parts.h>
#include <chat/ui/chat_style.h>
#include <i18n/localizations.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/pages/wait_page_parts.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <chat/engine/chat_log.h>
#include <ui/text/icons.h>

namespace ivra::chat {

namespace {

constexpr int kRoundButton = 90;

// The values fill VoicePageTexts by position; the first five have the same type, so reordering the
// struct's fields would swap texts without a type error.
const VoicePageTexts kVoiceTexts { "5uzovf1v", "8st9tlj9", "s7gmc45n", "399g9m82", "gw1liiui", { "2qj7al42" },
    { icons::round::kMic, icons::round::kClose } };
const VoicePageTexts kVoiceCopyTexts { "8vqjbdy9", "mftppm7g", "rxlevtmk", "x69p5vbo", "wi9rvcmt",
    { "0eofqm3v", "ibsjojie", "yt9o5rhp" }, { icons::round::kMic, icons::round::kPause, icons::round::kClose } };

QString text(const char *key)
{
    return i18n::FFLocalizations::of().getText(QString::fromLatin1(key));
}

// A theme text style in the theme's text colour, for the light cards.
i18n::IvraTextStyle onCard(i18n::IvraTextStyle style)
{
    // The style came in by value, so the theme's own copy keeps its colour.
    style.color = kit::FlutterFlowTheme::of().primaryText();
    return style;
}

// A rounded card of the page, raised or flat.
class VoiceCard final : public QWidget {
public:
    VoiceCard(QWidget *parent, bool raised)
        : QWidget(parent)
        , m_raised(raised)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset so that the shadow fits inside the widget. A raised card 100 high has its box from
        // 1 to 96, and the shadow, 3 lower, runs from 4 to 99.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, m_raised ? -4 : -1);
        if (m_raised) {
            p.setPen(Qt::NoPen);
            // Drawn before the card, which then covers all but the shadow's lower edge.
            p.setBrush(kit::blackAt(40));
            p.drawRoundedRect(box.translated(0, 3), 16, 16);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kit::FlutterFlowTheme::of().secondaryBackground());
        p.drawRoundedRect(box, 16, 16);
    }

private:
    bool m_raised;
};

// A status row: a tinted rounded icon box, then the text.
QWidget *statusRow(QWidget *parent, uint icon, const QColor &tint, const QString &line)
{
    const auto &theme = kit::FlutterFlowTheme::of();
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *box = new QLabel(row);
    box->setFixedSize(40, 40);
    // The colour is written with its alpha (HexArgb), as the plain name would drop it and give a
    // solid box.
    box->setStyleSheet(
        QStringLiteral("background:%1;border-radius:12px;").arg(kit::withAlpha(tint, 0.15).name(QColor::HexArgb)));
    auto *glyph = new ChatIcon(box, icon, 22, tint);
    glyph->move(9, 9);
    layout->addWidget(box);
    layout->addWidget(kit::sheets::styledLabel(line, onCard(theme.bodyMedium()), row), 1);
    return row;
}

} // namespace

VoicePage::VoicePage(QWidget *parent, const VoicePageTexts &texts)
    : QWidget(parent)
{
    const auto &theme = kit::FlutterFlowTheme::of();
    QVBoxLayout *page = kit::pages::gradientPage(this, theme.secondary(), false);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(20);

    auto *intro = new VoiceCard(content, true);
    auto *introColumn = new QVBoxLayout(intro);
    // The larger bottom margin makes up for the space a raised card leaves for its shadow: 20 - 1
    // = 19 of card above the text, 24 - 4 = 20 below.
    introColumn->setContentsMargins(20, 20, 20, 24);
    introColumn->setSpacing(12);
    introColumn->addWidget(kit::sheets::styledLabel(text(texts.intro), onCard(theme.titleMedium()), intro));
    QLabel *pill = kit::sheets::styledLabel(text(texts.pill), onCard(theme.labelMedium()), intro);
    // Kept on one line and, by the leading alignment below, at its own width, so the tinted shape
    // hugs the text instead of filling the card.
    pill->setWordWrap(false);
    pill->setContentsMargins(14, 6, 14, 6);
    pill->setStyleSheet(QStringLiteral("background:%1;border-radius:14px;")
                            .arg(kit::withAlpha(theme.primary(), 0.15).name(QColor::HexArgb)));
    introColumn->addWidget(pill, 0, Qt::AlignLeading);
    column->addWidget(intro);

    auto *status = new VoiceCard(content, false);
    auto *statusColumn = new QVBoxLayout(status);
    statusColumn->setContentsMargins(16, 16, 16, 16);
    statusColumn->setSpacing(12);
    statusColumn->addWidget(statusRow(status, icons::round::kGraphicEq, theme.primary(), text(texts.listening)));
    statusColumn->addWidget(statusRow(status, icons::round::kVolumeUp, theme.secondary(), text(texts.answering)));
    column->addWidget(status);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    // This stretch and the one after the loop share the spare width equally, which centres two
    // buttons or three alike.
    buttons->addStretch(1);
    for (const uint icon : texts.buttons) {
        // Made once and shared by the buttons of both pages; it takes nothing from the theme,
        // unlike the icon's colour below.
        static const ChatButtonStyle round { kit::withAlpha(Qt::white, 0.9), Qt::transparent,
            kit::IvraPressStyle::kRound, QMargins(), 0, { .ringRadius = kit::IvraPressStyle::kRound } };
        // The buttons only show how it would look.
        auto *button = new ChatButton(content, round, QStringLiteral("voice-button"), nullptr,
            [] { log(lcChat(), QStringLiteral("IconButton pressed ...")); });
        button->setFixedSize(kRoundButton, kRoundButton);
        button->row()->setAlignment(Qt::AlignCenter);
        button->row()->addWidget(new ChatIcon(button, icon, 40, theme.primary()));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    auto *tips = new VoiceCard(content, true);
    auto *tipsColumn = new QVBoxLayout(tips);
    tipsColumn->setContentsMargins(20, 20, 20, 24);
    tipsColumn->setSpacing(8);
    tipsColumn->addWidget(kit::sheets::styledLabel(text(texts.tipsTitle), onCard(theme.titleMedium()), tips));
    for (const char *tip : texts.tips)
        tipsColumn->addWidget(kit::sheets::styledLabel(text(tip), onCard(theme.bodyMedium()), tips));
    column->addWidget(tips);
    column->addStretch(1);

    auto *scroll = new kit::IvraScrollArea(this);
    scroll->setContent(content);
    page->addWidget(scroll);
    // A click can focus the page itself, but the Tab key does not stop on it.
    setFocusPolicy(Qt::ClickFocus);
}

void VoicePage::mousePressEvent(QMouseEvent *event)
{
    // A tap outside the buttons takes the keyboard focus away.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

// The base class has already built the whole page by the time the model is made.
VoiceWidget::VoiceWidget(QWidget *parent)
    : VoicePage(parent, kVoiceTexts)
    , m_model(shell::createModel<VoiceModel>(this))
{
}

VoiceCopyWidget::VoiceCopyWidget(QWidget *parent)
    : VoicePage(parent, kVoiceCopyTexts)
    , m_model(shell::createModel<VoiceCopyModel>(this))
{
}

} // namespace ivra::chat
