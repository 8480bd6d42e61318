/*
 * Builds a wait page around a headline that is typed out, with an animation above it and dots,
 * bullets and a footnote below. The constructor does the whole job: it takes the column from
 * gradientPage and appends widgets in display order. The headline text is chosen by a static
 * function, so it can also be had without a page.
 */
#include "transitionpage_pdf_widget.h"

#include "lottie_view.h"
#include "wait_page_parts.h"

#include <i18n/localizations.h>
#include <ui_kit/progress/streaming_text.h>
#include <ui_kit/theme/theme.h>

#include <ui/layout/media_query.h>

#include <QLabel>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

constexpr int kTypingMs = 120;
constexpr double kHeadlineHeight = 140;
constexpr int kFootnoteDelayMs = 2000;

} // namespace

QString TransitionpagePDFWidget::headline()
{
    // Four languages share this one sentence, so a change to it shows in Hindi, Spanish, French
    // and Traditional Chinese alike.
    const QString shorter = QString::fromUtf16(u"🚀  Get ready to master your concepts!");
    return i18n::FFLocalizations::of().getVariableText({
        .english = QString::fromUtf16(u"🎯  Get ready to master your concepts & score higher grades!"),
        .arabic = QString::fromUtf16(u"🎯 استعد لإتقان محاضراتك والاستفادة منها بأفضل طريقة ممكنة! "),
        .hindi = shorter,
        .spanish = shorter,
        .french = shorter,
        .chineseTraditional = shorter,
    });
}

TransitionpagePDFWidget::TransitionpagePDFWidget(QWidget *parent)
    : QWidget(parent)
{
    using namespace pages;
    QVBoxLayout *column = gradientPage(this, kit::FlutterFlowTheme::of().secondary(), true);
    auto *cards = new LottieView(this, QSizeF(254.5, 385.1));
    cards->loadAsset(QStringLiteral("assets/lottie/Animation_-_1740305871099.json"));
    column->addWidget(cards);
    // The page has not been laid out yet, so the width comes from the media query, asked through
    // the parent or, without one, through the page itself. The language is read here, once, when
    // headline() is called.
    m_headline = new StreamingTextWidget(this,
        {
            .width = ui::MediaQuery::of(parent ? parent : this).size.width(),
            .height = kHeadlineHeight,
            .text = headline(),
            .color = Qt::white,
            .speedMs = kTypingMs,
            .haptics = nullptr,
        });
    column->addWidget(m_headline);
    auto *dots = new LottieView(this, QSizeF(1200, 63));
    dots->loadAsset(kWideDotsAnimation);
    column->addWidget(dots);
    column->addWidget(keyedLabel(QStringLiteral("n1zittgm"), waitStyle(), this));
    const std::pair<const char *, int> bullets[] = { { "gu7va4xr", 600 }, { "t41l37uq", 1200 }, { "hz5kg66f", 2000 } };
    for (const auto &[key, delayMs] : bullets) {
        QLabel *bullet = keyedLabel(QString::fromLatin1(key), bulletStyle(), this);
        fadeInAfter(bullet, delayMs);
        column->addWidget(bullet);
    }
    QLabel *footnote = keyedLabel(QStringLiteral("633k24y9"), footnoteStyle(), this);
    // The same 2000 ms as the last bullet, so the two fade in together; change both to keep them
    // in step.
    fadeInAfter(footnote, kFootnoteDelayMs);
    column->addWidget(footnote);
}

} // namespace ivra::kit
