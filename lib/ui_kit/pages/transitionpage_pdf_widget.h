#pragma once

#include <QWidget>

namespace ivra::kit {

class StreamingTextWidget;

// The decorative study-preparation wait page (route "transitionpagePDF"), whose headline
// types itself out.
class TransitionpagePDFWidget final : public QWidget {
    Q_OBJECT
public:
    explicit TransitionpagePDFWidget(QWidget *parent = nullptr);

    // The headline in the interface language; Turkish and German get the English one.
    [[nodiscard]] static QString headline();
    [[nodiscard]] StreamingTextWidget *headlineWidget() const { return m_headline; }

private:
    StreamingTextWidget *m_headline;
};

} // namespace ivra::kit
