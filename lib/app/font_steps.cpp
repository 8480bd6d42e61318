#include "font_steps.h"

#include <i18n/localizations.h>

#include <ui/animation/settle_hold.h>
#include <ui/text/app_fonts.h>

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

namespace ivra::app {

namespace {

// Registers the remaining fonts on the event loop's next turn after the window's first paint.
// The window itself may never get a paint event (its pages cover it), so any widget in it counts.
class AfterFirstFrame final : public QObject {
public:
    explicit AfterFirstFrame(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_painted = true;
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    ui::registerRemainingFonts();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    bool m_painted = false;
    ui::SettleHold m_hold;
};

} // namespace

QString firstScreenScript()
{
    const i18n::Locale language
        = i18n::FFLocalizationsDelegate::resolve(i18n::FFLocalizations::getStoredLocale().value_or(
            i18n::FFLocalizationsDelegate::fromQLocale(QLocale::system())));
    if (language.language == u"ar")
        return QStringLiteral("arabic");
    if (language.language == u"tr")
        return QStringLiteral("latin-ext");
    return {};
}

void registerRemainingFontsAfterFirstFrame(QWidget *window)
{
    new AfterFirstFrame(window);
}

} // namespace ivra::app
