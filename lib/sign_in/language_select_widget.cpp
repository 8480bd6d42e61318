/*
 * Shows the app's languages as a column of tappable rows in a bottom sheet and switches the app to
 * the one picked. One static list supplies the code, flag and name of the rows, and m_rows keeps
 * the same order, so a row's index is enough to find its language. A tap runs pick(), which
 * changes the app language, moves the check mark, waits a moment and closes the sheet. The locale
 * change also rebuilds the frame with its title and subtitle, while the rows themselves are kept
 * and moved into the new frame.
 */
#include "api/language_select_widget.h"

#include <i18n/app_language.h>
#include <i18n/localizations.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/pressable.h>
#include <ui_kit/sheets/sheet_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/entrance_effect.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <core/clock.h>
#include <core/owned_delay.h>

#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace ivra::sign_in {

namespace {

constexpr int kRowHeight = 56;
constexpr double kRowRadius = 16;
constexpr double kFlagSize = 24;
constexpr double kNameSize = 17;
constexpr double kCheckSize = 22;
constexpr int kRowPadding = 16;
constexpr int kStaggerMs = 45;
constexpr int kEntranceMs = 320;
constexpr double kEntranceRise = 12;
constexpr kit::IvraPressStyle kRowPress = { .haptic = ui::HapticKind::LightImpact, .ringRadius = kRowRadius };

// One tappable language row, named in its own language; the sheet tells it whether it is the
// checked one.
class LanguageRow final : public kit::IvraPressable {
public:
    // The base class is built before m_language, so language.name is still read intact before
    // language is moved from.
    LanguageRow(QWidget *parent, IvraLanguage language, std::function<void()> onTap, ui::Haptics *haptics)
        : IvraPressable(parent, kRowPress, language.name, haptics)
        , m_language(std::move(language))
    {
        setFixedHeight(kRowHeight);
        setOnTap(std::move(onTap));
    }

    void setChecked(bool checked)
    {
        m_checked = checked;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_checked ? QPen(kit::withAlpha(kit::kGold, 0.8), 1.4) : QPen(kit::withAlpha(Qt::white, 0.12), 1));
        p.setBrush(kit::withAlpha(Qt::white, m_checked ? 0.14 : 0.07));
        // Half a pixel in on each side: a 1 px outline is centred on its path, so on the bare edge
        // half of it would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRowRadius, kRowRadius);

        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int flagBox = qRound(kFlagSize * 1.4);
        // The rectangles are written for left-to-right and mirrored here. The flag box is 34 px
        // (24 * 1.4, rounded), so in a 400 px row its left edge is at 16, or at 400 - 16 - 34 =
        // 350 in right-to-left.
        const QRect flag = QStyle::visualRect(
            layoutDirection(), rect(), QRect(kRowPadding, (height() - flagBox) / 2, flagBox, flagBox));
        QFont emoji(QStringLiteral("Noto Color Emoji"));
        emoji.setPixelSize(qRound(kFlagSize));
        p.setFont(emoji);
        p.drawText(flag, Qt::AlignCenter, m_language.flag);

        // The name starts at 16 + 34 + 12 = 62 and stops 16 + 22 + 8 = 46 short of the far edge.
        // The check mark's room is kept even when the row is unchecked, so the name doesn't shift
        // when the check moves.
        const int textStart = kRowPadding + flagBox + 12;
        const int textEnd = kRowPadding + qRound(kCheckSize) + 8;
        const QRect name = QStyle::visualRect(
            layoutDirection(), rect(), QRect(textStart, 0, width() - textStart - textEnd, height()));
        p.setFont(i18n::ivraFont(kNameSize, 700).font);
        p.setPen(Qt::white);
        // The side is already chosen for the direction, so AlignAbsolute keeps Qt from mirroring
        // it a second time.
        p.drawText(
            name, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute, m_language.name);

        if (m_checked) {
            const QRect check = QStyle::visualRect(layoutDirection(), rect(),
                QRect(width() - kRowPadding - qRound(kCheckSize), qRound((height() - kCheckSize) / 2),
                    qRound(kCheckSize), qRound(kCheckSize)));
            ui::drawIcon(p, check, icons::round::kCheck, kit::kGold);
        }
    }

private:
    IvraLanguage m_language;
    bool m_checked = false;
};

} // namespace

// The order matters twice: refreshRows() pairs these entries with the rows by index, and the first
// entry is the fallback name for an unknown code.
const QList<IvraLanguage> &ivraLanguages()
{
    static const QList<IvraLanguage> languages = {
        { QStringLiteral("en"), QString::fromUtf16(u"🇬🇧"), QStringLiteral("English") },
        { QStringLiteral("ar"), QString::fromUtf16(u"🇸🇦"), QString::fromUtf16(u"العربية") },
        { QStringLiteral("hi"), QString::fromUtf16(u"🇮🇳"), QString::fromUtf16(u"हिंदी") },
        { QStringLiteral("zh_Hant"), QString::fromUtf16(u"🇨🇳"), QString::fromUtf16(u"中文") },
        { QStringLiteral("fr"), QString::fromUtf16(u"🇫🇷"), QString::fromUtf16(u"Français") },
        { QStringLiteral("es"), QString::fromUtf16(u"🇪🇸"), QString::fromUtf16(u"Español") },
        { QStringLiteral("tr"), QString::fromUtf16(u"🇹🇷"), QString::fromUtf16(u"Türkçe") },
        { QStringLiteral("de"), QString::fromUtf16(u"🇩🇪"), QString::fromUtf16(u"Deutsch") },
    };
    return languages;
}

// Codes are compared exactly, and one that isn't in the list, such as "pt", gives the first
// entry's name, "English".
QString ivraLanguageName(const QString &code)
{
    for (const IvraLanguage &language : ivraLanguages())
        if (language.code == code)
            return language.name;
    return ivraLanguages().front().name;
}

QString ivraLanguageName()
{
    return ivraLanguageName(i18n::FFLocalizations::of().languageCode());
}

LanguageselectWidget::LanguageselectWidget(ui::Haptics *haptics, QWidget *parent)
    : QWidget(parent)
    , m_haptics(haptics)
    , m_checked(i18n::FFLocalizations::of().languageCode())
{
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    int index = 0;
    for (const IvraLanguage &language : ivraLanguages()) {
        // The code is copied into the handler, and pick() takes its own copy too, since it still
        // runs after the tap handler has returned. Dropping the task doesn't stop it.
        auto *row = new LanguageRow(
            list, language, [this, code = language.code] { (void)pick(code); }, m_haptics);
        auto *entrance = new ui::EntranceEffect(row);
        // The start is put off by 45 ms more for each row: 0 for the first, 45 for the second, 315
        // for the eighth.
        const ui::Motion motion(kEntranceMs, ui::Curves::easeOut, index++ * kStaggerMs);
        entrance->fade(0, 1, motion).move(QPointF(0, kEntranceRise), QPointF(0, 0), motion).start();
        rows->addWidget(row);
        m_rows << row;
    }
    // The layout has to exist before frameRows(), which adds the frame to it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frameRows(list);
    refreshRows();
    // A pick turns the app's direction at once: the header turns with it, in the same frame.
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, [this, list] { frameRows(list); });
}

// Reads the title and subtitle anew on each call, so calling it again after a locale change is
// enough to translate them.
void LanguageselectWidget::frameRows(QWidget *list)
{
    const i18n::FFLocalizations &texts = i18n::FFLocalizations::of();
    auto *frame = new kit::IvraSheetFrame(this,
        { .child = list,
            .title = texts.getText(QStringLiteral("huq8wxnd")),
            .subtitle = texts.getText(QStringLiteral("swfbhhux")),
            .onClose = [this] { kit::sheets::closeOwnRoute(this); },
            .insets = QMargins(18, 10, 18, 22),
            .haptics = m_haptics });
    // Comes after the new frame has been built around list: a widget deletes its children, so the
    // rows must have left the old frame by now.
    delete m_frame; // leaves the layout with it
    m_frame = frame;
    layout()->addWidget(frame);
}

void LanguageselectWidget::refreshRows()
{
    for (int i = 0; i < m_rows.size(); ++i)
        static_cast<LanguageRow *>(m_rows[i])->setChecked(ivraLanguages()[i].code == m_checked);
}

// The check moves before the wait, so the user sees the choice land before the sheet closes.
QCoro::Task<> LanguageselectWidget::pick(QString code)
{
    i18n::setAppLanguage(code);
    m_checked = code;
    refreshRows();
    // The sheet can be closed and destroyed during the wait; the guarded pointer is then null and
    // nothing of this object is touched.
    QPointer self(this);
    co_await delay(kCloseDelayMs, self.data());
    if (self)
        kit::sheets::closeOwnRoute(self);
}

QCoro::Task<> showLanguageSheet(QWidget *context, ui::Haptics *haptics)
{
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    options.maxWidth = LanguageselectWidget::kMaxWidth;
    // Holds the bare haptics pointer, so the object behind it must outlive the sheet.
    const ui::WidgetBuilder builder = [haptics] { return new LanguageselectWidget(haptics); };
    co_await ui::showModalBottomSheet(context, builder, options);
}

} // namespace ivra::sign_in
