#pragma once

#include <lectures/api/recording_sheet.h>
#include <solve/api/solve_services.h>

#include <ui_kit/kit/centred_shadow_box.h>

#include <qcoro/qcorotask.h>

namespace ivra::home {

// The create menu behind the plus button: the whiteboard, the scanner, a lecture recording,
// new flashcards and a new quiz. It stays under the recording sheet and the options dialogs, but
// goes once a page covers it (the lecture recorded, the set asked for), so coming back from that
// page leads home. It casts its card's shadow.
class AioptionsWidget final : public kit::CentredShadowBox {
    Q_OBJECT
public:
    // The menu fades in and grows from 0.92 of its size.
    static constexpr int kFadeInMs = 220;
    static constexpr int kScaleInMs = 300;
    static constexpr double kScaleFrom = 0.92;

    // solving is what the scanner it opens solves with, recorder where its recording sheet records.
    AioptionsWidget(solve::SolveServices solving, lectures::RecorderSource recorder, QWidget *parent = nullptr);

    void whiteboard();
    QCoro::Task<> solve();
    QCoro::Task<> record();
    QCoro::Task<> dialog(bool quiz);

protected:
    [[nodiscard]] QSize boxHint() const override;
    void showEvent(QShowEvent *event) override;

private:
    void leaveWhenCovered();

    solve::SolveServices m_solve;
    lectures::RecorderSource m_recorder;
    bool m_watching = false;
};

} // namespace ivra::home
