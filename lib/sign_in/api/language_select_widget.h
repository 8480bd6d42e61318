#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::ui {
class Haptics;
}

namespace ivra::sign_in {

// One interface language the language sheet offers.
struct IvraLanguage {
    QString code; // the locale's text form: "en", "zh_Hant"
    QString flag;
    QString name; // in the language itself
};

// The languages in the order the sheet lists them.
[[nodiscard]] const QList<IvraLanguage> &ivraLanguages();

// The name of the language whose code is code ("zh_Hant"), "English" for one the sheet does not
// offer.
[[nodiscard]] QString ivraLanguageName(const QString &code);
// The name of the interface language.
[[nodiscard]] QString ivraLanguageName();

// The language sheet's content: one row per language, the current one checked. Picking a row
// applies the language to the app at once, marks it, and closes the sheet shortly after.
class LanguageselectWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCloseDelayMs = 380;
    // On a wide window the sheet is centred at most this wide, like the app's other sheets.
    static constexpr int kMaxWidth = 560;

    // haptics feels the taps; nullptr: not felt.
    explicit LanguageselectWidget(ui::Haptics *haptics, QWidget *parent = nullptr);

    // Applies the language (a code of ivraLanguages()) and closes the sheet kCloseDelayMs later.
    QCoro::Task<> pick(QString code);
    // The row that shows the check mark.
    [[nodiscard]] const QString &checkedCode() const { return m_checked; }

private:
    // Puts the rows in a sheet frame whose header is in the app's language, in place of the last.
    void frameRows(QWidget *list);
    void refreshRows();

    ui::Haptics *m_haptics;
    QString m_checked;
    QWidget *m_frame = nullptr;
    QList<QWidget *> m_rows;
};

// Opens the language sheet over context's page; completes when it closes.
QCoro::Task<> showLanguageSheet(QWidget *context, ui::Haptics *haptics);

} // namespace ivra::sign_in
