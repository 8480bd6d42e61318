#pragma once

#include "legacy_page.h"

#include <shell/widgets/model.h>

namespace ivra::legacy {

class ReviewsWidget;

class ReviewsModel final : public shell::FlutterFlowModel<ReviewsWidget> {
public:
    bool ready = false;
};

// Route "reviews": the rating, three testimonials and a Continue that shows the waiting page
// and, when its count is through (kWaitMs), the closing page on top of it.
class ReviewsWidget final : public LegacyPage {
    Q_OBJECT
public:
    static constexpr int kWaitMs = 8000;
    static constexpr int kStarSize = 20;

    explicit ReviewsWidget(ui::Haptics &haptics, QWidget *parent = nullptr);

    [[nodiscard]] const ReviewsModel &model() const { return *m_model; }
    [[nodiscard]] kit::FFButtonWidget *button() const { return m_button; }

    QCoro::Task<> continuePressed();

protected:
    void rebuild() override;

private:
    QLabel *keyed(QWidget *parent, const char *key, const i18n::IvraTextStyle &style, Qt::Alignment align)
    {
        return keyedLabel(parent, { key }, style, align);
    }

    shell::ModelHandle<ReviewsModel> m_model;
    kit::FFButtonWidget *m_button;
};

} // namespace ivra::legacy
