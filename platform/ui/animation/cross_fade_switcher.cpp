#include "cross_fade_switcher.h"

#include "animation_controller.h"

#include <ui/paint/picture_run.h>

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace ivra::ui {

struct CrossFadeSwitcher::Entry {
    QString key;
    QPointer<QWidget> child;
    QWidget *frame = nullptr; // holds the child and carries the opacity, so the child keeps its own looks
    AnimationController *controller = nullptr;
    bool leaving = false;
    // The curve is chosen when a run starts from rest, so a child still fading in that is
    // replaced fades back along the same curve instead of jumping.
    bool useInCurve = true;
};

CrossFadeSwitcher::CrossFadeSwitcher(QWidget *parent, int durationMs, Curve switchInCurve, Curve switchOutCurve)
    : QWidget(parent)
    , m_durationMs(durationMs)
    , m_inCurve(std::move(switchInCurve))
    , m_outCurve(std::move(switchOutCurve))
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

CrossFadeSwitcher::~CrossFadeSwitcher() = default;

void CrossFadeSwitcher::setChild(QWidget *child, const QString &key)
{
    Entry *current = (!m_entries.empty() && !m_entries.back()->leaving) ? m_entries.back().get() : nullptr;
    if (current && child && current->key == key) {
        if (current->child == child)
            return;
        delete current->child;
        current->child = child;
        current->frame->layout()->addWidget(child);
        child->show();
        return;
    }
    if (current) {
        current->leaving = true;
        if (current->controller->isCompleted())
            current->useInCurve = false;
        current->controller->reverse();
    }
    if (!child)
        return;
    // A child brought back while it is still fading out starts over in a new frame.
    for (const auto &e : m_entries) {
        if (e->child == child)
            e->child = nullptr;
    }

    auto entry = std::make_unique<Entry>();
    Entry *raw = entry.get();
    raw->key = key;
    raw->child = child;
    raw->frame = new QWidget(this);
    auto *frameLayout = new QVBoxLayout(raw->frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(child);
    raw->controller = new AnimationController(this, m_durationMs);
    connect(raw->controller, &AnimationController::valueChanged, this, [this, raw] { applyOpacity(*raw); });
    connect(raw->controller, &AnimationController::dismissed, this, [this, raw] { removeEntry(raw); });
    const bool first = m_entries.empty();
    m_entries.push_back(std::move(entry));
    m_layout->addWidget(raw->frame, 0, 0);
    raw->frame->raise();
    raw->frame->show();
    child->show();
    if (first) {
        raw->controller->setValue(1.0);
        applyOpacity(*raw);
    } else {
        applyOpacity(*raw);
        raw->controller->forward();
    }
}

void CrossFadeSwitcher::applyOpacity(Entry &entry)
{
    const double v = entry.controller->value();
    const double opacity = (entry.useInCurve ? m_inCurve : m_outCurve).transform(v);
    // Fully shown, the frame paints itself; fading, a picture of itself.
    PictureRun::setLook(entry.frame, this, { .opacity = opacity });
}

void CrossFadeSwitcher::removeEntry(Entry *entry)
{
    const auto it = std::ranges::find_if(m_entries, [entry](const auto &e) { return e.get() == entry; });
    if (it == m_entries.end())
        return;
    // Called from the controller's own signal: both go later.
    entry->controller->disconnect(this);
    entry->frame->hide();
    entry->frame->deleteLater();
    entry->controller->deleteLater();
    m_entries.erase(it);
}

QWidget *CrossFadeSwitcher::currentChild() const
{
    return (!m_entries.empty() && !m_entries.back()->leaving) ? m_entries.back()->child.data() : nullptr;
}

QString CrossFadeSwitcher::currentKey() const
{
    return (!m_entries.empty() && !m_entries.back()->leaving) ? m_entries.back()->key : QString();
}

const CrossFadeSwitcher::Entry *CrossFadeSwitcher::entryOf(const QWidget *child) const
{
    const auto it = std::ranges::find_if(m_entries, [child](const auto &e) { return e->child == child; });
    return it == m_entries.end() ? nullptr : it->get();
}

double CrossFadeSwitcher::opacityOf(const QWidget *child) const
{
    const Entry *entry = entryOf(child);
    if (!entry)
        return 0.0;
    return (entry->useInCurve ? m_inCurve : m_outCurve).transform(entry->controller->value());
}

} // namespace ivra::ui
