#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace ivra {
class Clock;
}

namespace ivra::home {

// What the previews show: the student's streak (1..9999), first name and first widget card,
// and the widget texts and weekday letters of the app language.
struct PreviewData {
    qint64 streak = 1;
    QString name;
    QString q;
    QString s;
    QStringList weekLetters;
    bool rtl = false;
};

// The preview's kind, each with its design size.
enum class PreviewKind { SmallStreak, SmallSnap, MediumStudy, MediumCard, LockPreview };
[[nodiscard]] QSizeF previewDesignSize(PreviewKind kind);

// One widget drawn at its design size over the widgets' backdrop, scaled as a whole to fit its
// width and clipped to a rounded rectangle of radius 22.
class WidgetPreview final : public QWidget {
    Q_OBJECT
public:
    // clock says which weekday is today.
    WidgetPreview(QWidget *parent, PreviewKind kind, PreviewData data, const Clock &clock);
    [[nodiscard]] PreviewKind kind() const { return m_kind; }
    [[nodiscard]] const PreviewData &data() const { return m_data; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PreviewKind m_kind;
    PreviewData m_data;
    const Clock &m_clock;
};

} // namespace ivra::home
