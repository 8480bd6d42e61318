#pragma once

#include <QWidget>

class QLabel;

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {

class StagedCounter;

// The decorative lecture-analysis wait page with a percentage that climbs by time alone to
// 99 % (route "loadingPageFlashcardsCopy").
class LoadingPageFlashcardsCopyWidget final : public QWidget {
    Q_OBJECT
public:
    LoadingPageFlashcardsCopyWidget(QWidget *parent, ui::Haptics *haptics);

    [[nodiscard]] StagedCounter *counter() const { return m_counter; }
    [[nodiscard]] QString percentText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    StagedCounter *m_counter;
    QLabel *m_percent;
    class CounterBar *m_bar;
};

} // namespace ivra::kit
