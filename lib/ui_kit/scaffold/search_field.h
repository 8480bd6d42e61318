#pragma once

#include <core/change_notifier.h>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace ivra::kit {

class IvraRoundIcon;

// The list screens' search box: a translucent rounded field with a search icon, reporting every
// change; while it holds text a clear button empties it (and reports the empty text).
class IvraSearchField final : public QWidget {
    Q_OBJECT
public:
    using TextController = ValueNotifier<QString>;

    // controller: the text, owned by the screen so it outlives a rebuilt field.
    IvraSearchField(QWidget *parent, TextController *controller, QString hint, std::function<void(QString)> onChanged);

    [[nodiscard]] QLineEdit *lineEdit() const { return m_edit; }
    [[nodiscard]] QWidget *clearButton() const { return m_clear; }
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edited(const QString &text);
    void refreshClear();
    void place();

    QPointer<TextController> m_controller;
    std::function<void(QString)> m_onChanged;
    QLineEdit *m_edit;
    QWidget *m_clear;
};

} // namespace ivra::kit
