#include "scannerivraai_model.h"

namespace ivra::solve {

void ScannerivraaiModel::modeSnap()
{
    typingMode = false;
    cameraMode = true;
}

void ScannerivraaiModel::modeManual()
{
    typingMode = true;
    cameraMode = false;
}

void ScannerivraaiModel::retake()
{
    snapStage = true;
    cameraMode = true;
    typingMode = false;
}

void ScannerivraaiModel::chooseTurbo()
{
    turboChosen = true;
    reviDodivChosen = false;
}

void ScannerivraaiModel::chooseReviDodiv()
{
    turboChosen = false;
    reviDodivChosen = true;
}

void ScannerivraaiModel::review(base::FFUploadedFile file, QString base64)
{
    typingMode = false;
    cameraMode = false;
    photoFile = std::move(file);
    photoText = std::move(base64);
    snapStage = false;
}

void ScannerivraaiModel::dispose()
{
    startRecord.reset();
    turboResponse = {};
    typedResponse = {};
}

} // namespace ivra::solve
