#pragma once

#include "scannerivraai_model.h"

#include <solve/solving/solve_run.h>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

namespace ivra::ui {
class CrossFadeSwitcher;
}

namespace ivra::solve {

class ScannerCaptureStage;
class ScannerReviewStage;

// The problem scanner: a capture stage (live camera, gallery, typed question, saved solutions)
// and a review stage where the student checks the photo, picks the model and starts the solve.
class ScannerivraaiWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStageFadeMs = 260;
    static constexpr double kTopRadius = 30;
    // The shutter's waits for the camera's photo: 1 s, then 1.5 s twice, 4 s in all.
    static constexpr int kFirstPhotoWaitMs = 1000;
    static constexpr int kNextPhotoWaitMs = 1500;

    // The photo reaches the scanner through services' state; the solve runs on services.
    explicit ScannerivraaiWidget(SolveServices services, QWidget *parent = nullptr);

    [[nodiscard]] const SolveServices &services() const { return m_services; }
    [[nodiscard]] ScannerivraaiModel &model() const { return *m_model; }
    [[nodiscard]] bool shutterBusy() const { return m_shutterBusy; }
    [[nodiscard]] ScannerCaptureStage *captureStage() const;
    [[nodiscard]] ScannerReviewStage *reviewStage() const;

    // Shows the model's state.
    void rebuild();

    void modeSnap();
    void modeManual();
    void cancelType();
    void closeTyping();
    void modeSaved();
    void modePhoto();
    void shutter();
    void retake();
    void turbo();
    void reviDodiv();
    void close();
    void models();
    void cropTips();
    void info();
    void solveTurbo();
    void solveDeep();
    void submitType();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QCoro::Task<> savedFlow(QPointer<ScannerivraaiWidget> self);
    static QCoro::Task<> galleryFlow(QPointer<ScannerivraaiWidget> self);
    static QCoro::Task<> shutterFlow(QPointer<ScannerivraaiWidget> self);
    static QCoro::Task<> deepFlow(QPointer<ScannerivraaiWidget> self);
    void setShutterBusy(bool busy);
    void tapFeedback() const;
    // Runs one solve at a time: a tap while one is on its way (a slow service) starts none.
    static QCoro::Task<> solveOnce(QPointer<ScannerivraaiWidget> self, SolveJob job, SolveHooks hooks);
    [[nodiscard]] QString questionText() const;

    SolveServices m_services;
    shell::ModelHandle<ScannerivraaiModel> m_model;
    ui::CrossFadeSwitcher *m_switcher;
    bool m_shutterBusy = false;
    bool m_noCamera = false; // the last camera asked for found none
    bool m_solving = false;
};

} // namespace ivra::solve
