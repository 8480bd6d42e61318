#pragma once

#include <QWidget>

class QLabel;

namespace ivra::firebase {
class Firestore;
}

namespace ivra::app {

// A strip above every screen while the document store shows what it last had because its
// service cannot be reached: the lists, the activity and the streak may be behind, and what the
// student does now is sent once the service is back. Hidden otherwise.
class OfflineStrip final : public QWidget {
    Q_OBJECT
public:
    explicit OfflineStrip(firebase::Firestore &store, QWidget *parent = nullptr);

    // What it says, in the interface language.
    [[nodiscard]] static QString text();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateText();

    QWidget *m_icon;
    QLabel *m_label;
};

} // namespace ivra::app
