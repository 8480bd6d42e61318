/*
 * Builds the simple pages between question blocks from a fixed table of routes, animations, text
 * keys and next routes. A page keeps a reference to its table entry, reads its texts from it in
 * rebuild() and pushes the entry's next route when the button is tapped.
 */
#include "lottie_interstitial.h"

#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/pages/lottie_view.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/device/haptics.h>

#include <QLabel>
#include <QVBoxLayout>

namespace ivra::legacy {

namespace {

constexpr int kInterstitialTopSpace = 40;
constexpr int kTextGap = 12;

} // namespace

const std::vector<InterstitialPage> &interstitialPages()
{
    // Created once and never changed, so references and pointers to its entries, such as the one
    // each page holds, stay valid while the program runs.
    static const std::vector<InterstitialPage> pages {
        { "extra1", "assets/lottie/Animation_-_1737717425969.json", "zkta0xq7", "lb9f24q1", "t8e5qgnw", "q1" },
        { "extra10", "assets/lottie/Animation_-_1735566458457.json", "5kj5gwol", "w4k4mwwi", "su4voj0y", "q1" },
        { "postwelcomes", "assets/lottie/Animation_-_1735724080591.json", "vfpk7fz9", "ljr69avt", "89f0b03i", "login" },
    };
    return pages;
}

const InterstitialPage *interstitialPage(const QString &route)
{
    // The match is exact and case-sensitive, and an unknown route yields a null pointer that
    // callers have to check.
    for (const InterstitialPage &page : interstitialPages()) {
        if (route == QLatin1String(page.route))
            return &page;
    }
    return nullptr;
}

LottieInterstitial::LottieInterstitial(const InterstitialPage &page, ui::Haptics &haptics, QWidget *parent)
    : LegacyPage(parent, haptics)
    , m_page(page)
    , m_animation(nullptr)
{
    // In this class m_page is the table entry; it hides the base class's private layout of the
    // same name.
    const auto &theme = kit::FlutterFlowTheme::of();
    QVBoxLayout *column = content();
    QWidget *host = column->parentWidget();
    column->addSpacing(kInterstitialTopSpace);
    m_animation = new kit::LottieView(host, QSizeF(kAnimationSize, kAnimationSize));
    m_animation->loadAsset(QString::fromLatin1(m_page.animation));
    column->addWidget(m_animation, 0, Qt::AlignHCenter);
    m_title = pageLabel(host, kit::override(theme.headlineSmall(), { .color = theme.primaryText(), .fontWeight = 700 }),
        Qt::AlignHCenter);
    column->addWidget(m_title);
    column->addSpacing(kTextGap);
    m_body = pageLabel(host, kit::override(theme.bodyLarge(), { .color = theme.secondaryText() }), Qt::AlignHCenter);
    column->addWidget(m_body);
    m_button = continueButton(this);
    m_button->setAction([this]() -> QCoro::Task<> {
        // Written with this-> because the constructor's parameter of the same name hides the
        // haptics() method.
        this->haptics().lightImpact();
        pushLegacy(this, m_page.next, false);
        co_return;
    });
    // The footer lies outside the scroll area, so the button stays in view when the text is long.
    footer()->addWidget(m_button);
    // Runs after all three text widgets exist, since it sets the text of each.
    rebuild();
}

void LottieInterstitial::rebuild()
{
    LegacyPage::rebuild();
    m_title->setText(keyedText(m_page.titleKey));
    m_body->setText(keyedText(m_page.bodyKey));
    m_button->setText(keyedText(m_page.buttonKey));
}

} // namespace ivra::legacy
