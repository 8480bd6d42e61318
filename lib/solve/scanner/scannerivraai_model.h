#pragma once

#include <backend/cloud/cloud_calls.h>
#include <backend/records/ivra_problems_record.h>
#include <base/uploaded_file.h>
#include <shell/widgets/model.h>

#include <QString>

#include <optional>

namespace ivra::solve {

class ScannerivraaiWidget;

// The scanner's state: its stage, the capture mode, the model choice, the photo under review
// and what a running solve holds. The changes below only change state; the widget adds the
// touch feedback and the rebuild.
class ScannerivraaiModel final : public shell::FlutterFlowModel<ScannerivraaiWidget> {
public:
    bool snapStage = true; // false: the review stage
    bool cameraMode = true;
    bool typingMode = false;
    bool turboChosen = true;
    bool reviDodivChosen = false;
    std::optional<base::FFUploadedFile> photoFile;
    std::optional<QString> photoText;
    base::FFUploadedFile pickedFile;

    std::optional<backend::IvraProblemsRecord> startRecord;
    backend::SolveAcademicProblemFromImageCloudFunctionCallResponse turboResponse;
    backend::ProcessAcademicTextCloudFunctionCallResponse typedResponse;

    void modeSnap();
    void modeManual();
    void cancelType() { typingMode = false; }
    // Back to the capture stage with the camera on.
    void retake();
    void chooseTurbo();
    void chooseReviDodiv();
    // Opens the review stage on a photo: its bytes and the same bytes as Base64 text.
    void review(base::FFUploadedFile file, QString base64);

    // Whether the capture stage shows the shutter and the model chips.
    [[nodiscard]] bool showsShutter() const { return cameraMode && !typingMode; }
    [[nodiscard]] bool showsChips() const { return !typingMode; }

    void dispose() override;
};

} // namespace ivra::solve
