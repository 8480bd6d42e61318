/*
 * Builds four static pages out of text keys, theme styles and layouts. Each constructor fills
 * content() from top to bottom, adds to footer() where the page has closing controls, and ends
 * with rebuild(). The rebuild() overrides set what keyedLabel() is not used for: the two-colour
 * headline and the button captions. Widgets touched there must therefore exist before that last
 * call. The local classes and helpers supply the cards, number badges and controls with an empty
 * handler that the pages are put together from.
 */
#include "sample_pages.h"

#include <ui/text/icons.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/buttons/ff_icon_button.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace ivra::legacy {

namespace {

constexpr int kSampleGap = 14;
constexpr int kSampleCardPadding = 16;
constexpr double kSampleCardRadius = 16;
constexpr int kIconSize = 24;
constexpr double kNumberSize = 32;

// Looked up at each call, so the paint handlers below read the colours when they paint, while the
// label styles are worked out once in the constructors.
const kit::FlutterFlowTheme &theme()
{
    return kit::FlutterFlowTheme::of();
}

// A white rounded card holding a column.
class SampleCard final : public QWidget {
public:
    explicit SampleCard(QWidget *parent)
        : QWidget(parent)
        , m_column(new QVBoxLayout(this))
    {
        // The padding keeps the children clear of the border and the rounded corners, which
        // paintEvent() draws over the widget's whole area.
        m_column->setContentsMargins(kSampleCardPadding, kSampleCardPadding, kSampleCardPadding, kSampleCardPadding);
        m_column->setSpacing(8);
    }

    [[nodiscard]] QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme().alternate(), 1));
        p.setBrush(theme().primaryBackground());
        // The 1-wide pen is centred on the path, so the path moves in by half of it. A 100 by 40
        // card is outlined from 0.5 to 99.5 and from 0.5 to 39.5, which keeps the whole line
        // inside the widget instead of cutting its outer half.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSampleCardRadius, kSampleCardRadius);
    }

private:
    QVBoxLayout *m_column;
};

// An icon control that does nothing when pressed.
QWidget *idleIcon(QWidget *parent, uint icon)
{
    // The co_return makes the empty lambda a coroutine that yields a finished task; without it
    // nothing would be returned. A radius of 20 on a button of 40 gives a circle.
    auto *button = new kit::FlutterFlowIconButton(parent, { icon, theme().primaryText(), kIconSize },
        []() -> QCoro::Task<> { co_return; }, { .borderRadius = 20, .buttonSize = 40 });
    return button;
}

// A pill button, its radius of 22 being half its height of 44. Filled means white text on the
// accent colour; otherwise the accent colours the text on the page background. Both have the
// accent border, so they match in outline. The caption starts empty and the owning page sets it in
// its rebuild().
kit::FFButtonWidget *idleButton(QWidget *parent, bool filled)
{
    auto *button = new kit::FFButtonWidget(
        parent, {}, []() -> QCoro::Task<> { co_return; },
        { .textStyle = kit::override(theme().titleSmall(), { .color = filled ? Qt::white : theme().tertiary() }),
            .elevation = 0,
            .height = 44,
            .color = filled ? theme().tertiary() : theme().primaryBackground(),
            .borderRadius = 22,
            .borderSide = kit::BorderSide { theme().tertiary(), 1 } },
        std::nullopt, false);
    // Takes the width the footer offers but keeps its own height.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// A number in a round badge.
class NumberBadge final : public QWidget {
public:
    // Takes over a label made under another parent. The size is fixed first, because rect() then
    // gives the label its full 32 by 32 area; as that size never changes, no resize handling is
    // needed.
    NumberBadge(QWidget *parent, QLabel *number)
        : QWidget(parent)
    {
        setFixedSize(int(kNumberSize), int(kNumberSize));
        number->setParent(this);
        number->setGeometry(rect());
        number->setAlignment(Qt::AlignCenter);
        // setParent() hides a widget, so the number has to be shown again.
        number->show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(theme().tertiary());
        p.drawEllipse(QRectF(rect()));
    }
};

} // namespace

GetstartedWidget::GetstartedWidget(ui::Haptics &haptics, QWidget *parent)
    : LegacyPage(parent, haptics)
{
    addAppBar({ .languageOpensSheet = false });
    QVBoxLayout *column = content();
    column->setSpacing(kSampleGap);
    // The widget that carries the content layout; the labels and cards below are created as its
    // children.
    QWidget *host = column->parentWidget();
    const auto centre = Qt::AlignHCenter;
    column->addWidget(keyedLabel(host, { "2sf3eu92", "irg2e941", "nvypu2eg" },
        kit::override(theme().labelMedium(), { .color = theme().secondaryText() }), centre, QStringLiteral(" ")));
    // The picture keeps its proportions within the square, so a 200 by 100 image becomes 96 by 48.
    // The fixed label size holds the same space in the layout even if the image can't be loaded.
    auto *logo = new QLabel(host);
    logo->setPixmap(QPixmap(kit::ivraAssetPath(QString::fromLatin1(kLogo)))
                        .scaled(kLogoSize, kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setFixedSize(kLogoSize, kLogoSize);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(keyedLabel(host, { "mazvootk" },
        kit::override(theme().titleLarge(), { .color = theme().primaryText(), .fontWeight = 700 }), centre));
    // Joins five texts in two colours, so it is a plain page label that rebuild() fills. Rich text
    // is set explicitly because the accent parts are HTML spans.
    m_headline = pageLabel(host, kit::override(theme().headlineSmall(), { .color = theme().primaryText() }), centre);
    m_headline->setTextFormat(Qt::RichText);
    column->addWidget(m_headline);
    column->addWidget(keyedLabel(
        host, { "7rjvurb9" }, kit::override(theme().bodyLarge(), { .color = theme().secondaryText() }), centre));
    column->addWidget(keyedLabel(host, { "yknkgi5t" },
        kit::override(theme().titleMedium(), { .color = theme().primaryText(), .fontWeight = 700 })));
    // Each pair holds the key of a title and the key of the text under it.
    const std::pair<const char *, const char *> features[]
        = { { "8zcznehi", "3dwv9rm8" }, { "wd8e5k9l", "o2xsuwnv" }, { "v9lqlg27", "52zgvnmx" } };
    for (const auto &[title, body] : features) {
        auto *card = new SampleCard(host);
        auto *row = new QHBoxLayout;
        row->addWidget(
            kit::sheets::iconLabel(icons::round::kAutoAwesome, kIconSize, theme().tertiary(), card), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->addWidget(
            keyedLabel(card, { title }, kit::override(theme().titleSmall(), { .color = theme().primaryText() })));
        texts->addWidget(
            keyedLabel(card, { body }, kit::override(theme().bodySmall(), { .color = theme().secondaryText() })));
        // The stretch gives the texts all the width the icon leaves.
        row->addLayout(texts, 1);
        card->column()->addLayout(row);
        column->addWidget(card);
    }
    // The order matters: rebuild() addresses the filled button as 0 and the outlined one as 1.
    m_buttons << idleButton(this, true) << idleButton(this, false);
    footer()->setSpacing(10);
    for (kit::FFButtonWidget *button : std::as_const(m_buttons))
        footer()->addWidget(button);
    // Must stay last, as the override uses m_headline and both entries of m_buttons.
    rebuild();
}

void GetstartedWidget::rebuild()
{
    LegacyPage::rebuild();
    const QString accent = theme().tertiary().name();
    // The headline is parsed as HTML, so each text is escaped first: "A & B" becomes "A &amp; B"
    // and a "<" can't open a tag.
    auto plain = [](const char *key) { return keyedText(key).toHtmlEscaped(); };
    // Passing both values to one arg() call replaces them in a single pass, so a "%1" inside a
    // translated text is left as it is.
    auto coloured
        = [&](const char *key) { return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(accent, plain(key)); };
    // Nothing is put between the five parts, so any spaces around the coloured words have to come
    // from the texts themselves.
    m_headline->setText(
        plain("57wuggft") + coloured("171174sq") + plain("ucfxsqob") + coloured("lp602i1u") + plain("kx3yin8b"));
    m_buttons[0]->setText(keyedText("woe1j7t2"));
    m_buttons[1]->setText(keyedText("nik8d8ey"));
}

NewOnboarding1Widget::NewOnboarding1Widget(ui::Haptics &haptics, QWidget *parent)
    : LegacyPage(parent, haptics)
{
    QVBoxLayout *column = content();
    column->setSpacing(kSampleGap);
    QWidget *host = column->parentWidget();
    auto *top = new QHBoxLayout;
    top->addWidget(
        keyedLabel(host, { "p18ddt0q" }, kit::override(theme().titleSmall(), { .color = theme().tertiary() })));
    // Pushes the icon to the far end of the row.
    top->addStretch(1);
    top->addWidget(idleIcon(host, icons::round::kQuiz));
    column->addLayout(top);
    column->addWidget(
        keyedLabel(host, { "14k9nnav" }, kit::override(theme().labelLarge(), { .color = theme().secondaryText() })));
    column->addWidget(keyedLabel(host, { "26c45zde" },
        kit::override(theme().headlineSmall(), { .color = theme().primaryText(), .fontWeight = 600 })));
    // The badge numbers are text keys too, not counted in the loop, so a new answer needs a key
    // for its number as well.
    const std::pair<const char *, const char *> answers[] = { { "bmyu21k0", "g6f9x39w" }, { "21axz79x", "kg3aopsv" },
        { "we43ar9v", "9unm177e" }, { "2m100qjt", "q2ct5wyj" } };
    for (const auto &[number, answer] : answers) {
        auto *card = new SampleCard(host);
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        // The label is created under the card only to be handed on: the badge makes itself its
        // parent and centres it both ways.
        row->addWidget(new NumberBadge(card,
            keyedLabel(
                card, { number }, kit::override(theme().titleSmall(), { .color = Qt::white }), Qt::AlignHCenter)));
        row->addWidget(
            keyedLabel(card, { answer }, kit::override(theme().bodyLarge(), { .color = theme().primaryText() })), 1);
        card->column()->addLayout(row);
        column->addWidget(card);
    }
    footer()->addWidget(keyedLabel(this, { "346ojic8" },
        kit::override(
            theme().titleSmall(), { .color = theme().secondaryText(), .decoration = kit::TextDecoration::Underline }),
        Qt::AlignHCenter));
    // There is no override in this class, as all its texts are keyed labels; this runs the base
    // version.
    rebuild();
}

Project2Widget::Project2Widget(ui::Haptics &haptics, QWidget *parent)
    : LegacyPage(parent, haptics)
{
    QVBoxLayout *column = content();
    column->setSpacing(kSampleGap);
    QWidget *host = column->parentWidget();
    auto *top = new QHBoxLayout;
    // The stretch of 1 lets the title fill the row, which keeps the icon at the end without a
    // separate spacer.
    top->addWidget(keyedLabel(host, { "d4j3eepp" },
                       kit::override(theme().headlineSmall(), { .color = theme().primaryText(), .fontWeight = 700 })),
        1);
    top->addWidget(idleIcon(host, icons::round::kMoreHoriz));
    column->addLayout(top);
    auto *card = new SampleCard(host);
    QVBoxLayout *inner = card->column();
    // The two styles are shared by the sections of the card, so its three headings look alike and
    // a change here reaches them all.
    const auto heading = kit::override(theme().titleMedium(), { .color = theme().tertiary(), .fontWeight = 700 });
    const auto body = kit::override(theme().bodyMedium(), { .color = theme().primaryText() });
    inner->addWidget(keyedLabel(card, { "s4xw2xbb" }, heading));
    inner->addWidget(keyedLabel(card, { "pox9f67h" }, body));
    inner->addWidget(keyedLabel(card, { "74piaq4h" }, heading));
    inner->addWidget(keyedLabel(card, { "0qqfov29" }, body));
    inner->addWidget(keyedLabel(card, { "aepo34g2" }, heading));
    inner->addWidget(
        keyedLabel(card, { "jhcwktew" }, kit::override(theme().titleSmall(), { .color = theme().primaryText() })));
    inner->addWidget(
        keyedLabel(card, { "b853mhtf" }, kit::override(theme().bodySmall(), { .color = theme().secondaryText() })));
    column->addWidget(card);
    // Created without a caption; rebuild() below dereferences m_share, so this has to come first.
    m_share = idleButton(this, true);
    footer()->addWidget(m_share);
    rebuild();
}

void Project2Widget::rebuild()
{
    LegacyPage::rebuild();
    m_share->setText(keyedText("9z6kpvv2"));
}

FypWidget::FypWidget(ui::Haptics &haptics, QWidget *parent)
    : LegacyPage(parent, haptics)
{
    QVBoxLayout *column = content();
    QWidget *host = column->parentWidget();
    auto *card = new SampleCard(host);
    QVBoxLayout *inner = card->column();
    inner->addWidget(
        keyedLabel(card, { "nboe00zs" }, kit::override(theme().labelMedium(), { .color = theme().tertiary() })));
    inner->addWidget(keyedLabel(card, { "tpugp63q" },
        kit::override(theme().titleLarge(), { .color = theme().primaryText(), .fontWeight = 700 })));
    auto *actions = new QHBoxLayout;
    // Pairs an icon with the key of its caption. The icons come from two sets, round and solid,
    // but are drawn at one size.
    const std::pair<uint, const char *> labelled[] = { { icons::round::kFavorite, "eyeaffqh" },
        { icons::solid::kDownload, "d9k91evs" }, { icons::round::kIosShare, "sbuv3347" } };
    for (const auto &[icon, key] : labelled) {
        auto *item = new QVBoxLayout;
        item->addWidget(kit::sheets::iconLabel(icon, kIconSize, theme().primaryText(), card), 0, Qt::AlignHCenter);
        item->addWidget(keyedLabel(card, { key },
            kit::override(theme().labelSmall(), { .color = theme().secondaryText() }), Qt::AlignHCenter));
        // Equal stretch splits the width evenly, so the captions' lengths don't shift the three
        // columns.
        actions->addLayout(item, 1);
    }
    inner->addLayout(actions);
    column->addWidget(card);
    rebuild();
}

} // namespace ivra::legacy
