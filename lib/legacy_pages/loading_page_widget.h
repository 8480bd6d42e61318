#pragma once

#include "legacy_page.h"

#include <shell/widgets/model.h>

#include <array>

namespace ivra::legacy {

class LoadingPageWidget;
class PercentBar;

class LoadingPageModel final : public shell::FlutterFlowModel<LoadingPageWidget> {
public:
    int progress = 0;
};

// The keys of a waiting page's texts: three title lines, then six bullet lines.
using LoadingTexts = std::array<const char *, 9>;

// Routes "loadingPage" and "loadingPageCopy2": a set-up screen that counts from 0 to 100 %, one
// step every kStepMs with a light haptic each. The count runs to its end even when the page
// closes early (only the redraw stops), and the page never leaves by itself.
class LoadingPageWidget final : public LegacyPage {
    Q_OBJECT
public:
    static constexpr int kSteps = 100;
    static constexpr int kStepMs = 80;
    static constexpr int kBulletIconSize = 24;
    static constexpr int kBulletGrowMs = 300;
    static constexpr double kBulletGrowTo = 1.5;

    static const LoadingTexts kLoadingPageTexts;
    static const LoadingTexts kLoadingPageCopy2Texts;

    LoadingPageWidget(const LoadingTexts &texts, ui::Haptics &haptics, QWidget *parent = nullptr);

    [[nodiscard]] const LoadingPageModel &model() const { return *m_model; }
    [[nodiscard]] QString percentText() const;
    [[nodiscard]] double barValue() const;

protected:
    void rebuild() override;
    void showEvent(QShowEvent *event) override;

private:
    static QCoro::Task<> count(QPointer<LoadingPageWidget> page);

    const LoadingTexts &m_texts;
    shell::ModelHandle<LoadingPageModel> m_model;
    QLabel *m_percent;
    PercentBar *m_bar;
    QList<QLabel *> m_lines;
    QList<QWidget *> m_icons;
    bool m_started = false;
};

} // namespace ivra::legacy
