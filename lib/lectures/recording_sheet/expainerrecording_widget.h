#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::lectures {

// The recording tips dialog: where to put the device, that the app may be left, and the
// microphone permission.
class ExpainerrecordingWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ExpainerrecordingWidget(QWidget *parent = nullptr);
};

// Shows the tips dialog centred over context; completes when it closes.
QCoro::Task<> showRecordingTips(QWidget *context);

} // namespace ivra::lectures
