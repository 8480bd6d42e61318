#pragma once

#include <QPointer>

#include <vector>

class QObject;
class QWidget;

namespace ivra::ui {

// Keeps a widget's children from painting while the widget paints a picture of them in their
// place: their updates are off, neither the widget nor anything in it says it fills its background
// or paints all of itself, and the pointer passes the widget by to what lies under it. Places,
// visibility, focus and keys stay as they are; let gives the rest back as it was.
class WidgetHold {
public:
    explicit WidgetHold(QWidget *widget);

    void hold();
    void let();
    [[nodiscard]] bool isHeld() const { return m_isHeld; }
    // A child added while it holds is held too; one taken elsewhere is given back as it was.
    void childAdded(QObject *child);
    void childRemoved(const QObject *child);

private:
    // A widget that filled its background or painted all of itself.
    struct Opaque {
        QPointer<QWidget> widget;
        bool paintsAll;
        bool fills;
    };
    static void restore(const Opaque &was);
    void keepFromPainting(QWidget *child);
    void seeThrough(QWidget *widget);

    QWidget *m_widget;
    std::vector<QPointer<QWidget>> m_children; // those whose updates it turned off
    std::vector<Opaque> m_opaque;
    bool m_isHeld = false;
    bool m_passedBy = false; // the pointer passed the widget by before
};

} // namespace ivra::ui
