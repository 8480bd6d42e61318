#pragma once

#include <i18n/text_style.h>

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace ivra::kit::pages {

// The wide, low row of swelling dots under the wait pages' texts.
inline const QString kWideDotsAnimation = QStringLiteral("assets/lottie/Animation_-_1735565503012-2.json");

// A centred label with the keyed interface text in the interface language.
[[nodiscard]] QLabel *keyedLabel(const QString &key, const i18n::IvraTextStyle &style, QWidget *parent);

// Keeps widget hidden for delayMs, then fades it in over 600 ms (ease in and out).
void fadeInAfter(QWidget *widget, int delayMs);

// The page's content column over a full-page gradient from the theme's primary colour to
// bottom; the gradient swells when zoom is set. Returns the column to fill.
[[nodiscard]] QVBoxLayout *gradientPage(QWidget *page, const QColor &bottom, bool zoom);

// The translucent rounded badge holding the wait pages' animated picture, turning once as
// the page appears.
[[nodiscard]] QWidget *pictureBadge(QWidget *parent);

// The wait pages' text styles: the title, the line under it, "Please wait while we:", the
// bullets and the closing line.
[[nodiscard]] i18n::IvraTextStyle titleStyle();
[[nodiscard]] i18n::IvraTextStyle leadStyle();
[[nodiscard]] i18n::IvraTextStyle waitStyle();
[[nodiscard]] i18n::IvraTextStyle bulletStyle();
[[nodiscard]] i18n::IvraTextStyle footnoteStyle();

} // namespace ivra::kit::pages
