#pragma once

#include <ui_kit/kit/pressable.h>

#include <functional>

namespace ivra::kit {
class SpinnerAnimation;
}

namespace ivra::sign_in {

// The Apple (dark) and Google (light) buttons of the sign-in page: a full-width rounded button
// whose label gives way to a spinner while its sign-in runs. It is named by its label.
class IvraProviderButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    struct Options {
        QString label;
        bool dark = false;
        std::function<void()> onTap;
    };

    static constexpr int kHeight = 56;
    static constexpr double kRadius = 18;
    static constexpr double kPaddingX = 16;

    IvraProviderButton(QWidget *parent, Options options);

    void setLoading(bool loading);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString label() const { return m_options.label; }

    // Never narrower than its label: a long translation widens the form instead of being cut.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Options m_options;
    bool m_loading = false;
    kit::SpinnerAnimation *m_spinner;
};

} // namespace ivra::sign_in
