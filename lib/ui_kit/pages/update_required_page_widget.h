#pragma once

#include <QUrl>
#include <QWidget>

namespace ivra::ui {
class UrlLauncher;
}

namespace ivra::kit {

class LottieView;

// The routed page that announces a required update and opens the app's store listing (route
// "UpdateRequiredPage").
class UpdateRequiredPageWidget final : public QWidget {
    Q_OBJECT
public:
    // urls opens the store listing.
    UpdateRequiredPageWidget(QWidget *parent, ui::UrlLauncher &urls);

    // Where the page's animation and the app's store listing live. Both are empty until the
    // app is given them: the page then shows its fallback icon and the button opens nothing.
    static inline QUrl animationUrl;
    static inline QUrl storeListingUrl;

    [[nodiscard]] LottieView *animation() const { return m_animation; }
    void openStoreListing();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ui::UrlLauncher &m_urls;
    LottieView *m_animation;
};

} // namespace ivra::kit
