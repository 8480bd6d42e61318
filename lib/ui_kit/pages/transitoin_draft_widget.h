#pragma once

#include <QWidget>

namespace ivra::kit {

// The decorative wait page with one animation and one line (route "transitoinDraft").
class TransitoinDraftWidget final : public QWidget {
    Q_OBJECT
public:
    explicit TransitoinDraftWidget(QWidget *parent = nullptr);
};

} // namespace ivra::kit
