/*
 * Shows a navy strip with a cloud glyph and one sentence while the store reports that it is
 * offline. The constructor reads the store's present state and then follows its signal, and a
 * language change runs updateText again. The layout holds the label and an empty widget whose
 * geometry tells paintEvent where the glyph goes.
 */
#include "offline_strip.h"

#include <i18n/localizations.h>
#include <i18n/text_pick.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>

#include <firebase/firestore/firestore.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace ivra::app {

namespace {
constexpr int kIconSize = 18;
}

OfflineStrip::OfflineStrip(firebase::Firestore &store, QWidget *parent)
    : QWidget(parent)
    , m_icon(new QWidget(this))
    , m_label(new QLabel(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 7, 16, 7);
    row->setSpacing(8);
    // Its place only: the strip paints the glyph there, once the icon font is registered (after
    // the first frame).
    m_icon->setFixedSize(kIconSize, kIconSize);
    // Keeps the glyph beside the first line when the sentence wraps.
    row->addWidget(m_icon, 0, Qt::AlignTop);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    m_label->setWordWrap(true);
    row->addWidget(m_label, 1);
    updateText();
    // The signal reports later changes, so the state at creation has to be read here.
    setVisible(store.offline());
    connect(&store, &firebase::Firestore::offlineChanged, this, &QWidget::setVisible);
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, &OfflineStrip::updateText);
}

// Position alone tells the languages apart: English, Arabic, Spanish, French, Hindi, Traditional
// Chinese, Turkish, German.
QString OfflineStrip::text()
{
    return i18n::ivraPick({
        QStringLiteral("Can’t reach the server right now. You’re seeing what was last loaded on this computer."),
        QStringLiteral("تعذر الوصول إلى الخادم الآن. تشوف آخر شي تحمّل على هذا الجهاز."),
        QStringLiteral("No se puede conectar con el servidor ahora. Ves lo último que se cargó en este ordenador."),
        QStringLiteral("Impossible de joindre le serveur pour l’instant. Tu vois ce qui a été chargé en dernier sur "
                       "cet ordinateur."),
        QStringLiteral("अभी सर्वर से जुड़ नहीं पा रहे। आप वही देख रहे हैं जो इस कंप्यूटर पर आखिरी बार लोड हुआ था।"),
        QStringLiteral("目前無法連線到伺服器。你看到的是這台電腦上次載入的內容。"),
        QStringLiteral("Şu anda sunucuya ulaşılamıyor. Bu bilgisayarda en son yüklenenleri görüyorsun."),
        QStringLiteral(
            "Der Server ist gerade nicht erreichbar. Du siehst, was zuletzt auf diesem Computer geladen wurde."),
    });
}

void OfflineStrip::updateText()
{
    // The typeface follows the language too.
    m_label->setFont(i18n::ivraFont(13, 600).font);
    m_label->setText(text());
    // Set along with the text, so a screen reader gets the new language too.
    setAccessibleName(m_label->text());
}

// Runs before the children paint; the empty icon widget then draws nothing over the glyph.
void OfflineStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kit::kNavy);
    ui::drawIcon(painter, m_icon->geometry(), icons::round::kCloudOff, Qt::white);
}

} // namespace ivra::app
