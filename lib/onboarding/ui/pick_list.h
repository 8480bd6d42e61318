#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace ivra::kit {
class IvraField;
class IvraScrollArea;
} // namespace ivra::kit

namespace ivra::onboarding {

// The search box over a scrolling list that both pickers show; a spinner stands in for the list
// until the owner hands it its first rows.
class PickList final : public QWidget {
    Q_OBJECT
public:
    PickList(QWidget *parent, const QString &hint, std::function<void()> onSearch);

    [[nodiscard]] QString search() const;
    [[nodiscard]] kit::IvraField *field() const { return m_field; }
    // Replaces the rows; the widgets become the list's.
    void setRows(const QList<QWidget *> &rows);
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

private:
    kit::IvraField *m_field;
    kit::IvraScrollArea *m_scroll;
    QWidget *m_spinner;
    bool m_loaded = false;
};

} // namespace ivra::onboarding
