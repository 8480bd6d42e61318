#pragma once

#include <QColor>

namespace ivra::whiteboard {

// The whiteboard screens' fixed colours; the brand colours come from the palette.
namespace wbcolor {
inline const QColor kPaper { 0xFD, 0xFD, 0xFC };
inline const QColor kDarkText { 0x2B, 0x2D, 0x33 };
inline const QColor kMuted { 0x9A, 0xA0, 0xAA };
inline const QColor kNearBlack { 0x17, 0x18, 0x1C };
inline const QColor kErrorTop { 0xE5, 0x48, 0x4D };
inline const QColor kErrorBottom { 0xC2, 0x30, 0x3B };
} // namespace wbcolor

// Material icon code points of the whiteboard screens.
namespace wbicon {
inline constexpr uint kHistory = 0xF7EF;
inline constexpr uint kNewBoard = 0xF537;
inline constexpr uint kReplay = 0xF00FC;
inline constexpr uint kPdf = 0xF826;
inline constexpr uint kShare = 0xF0096;
inline constexpr uint kPlay = 0xF00A0;
inline constexpr uint kPause = 0xF0056;
inline constexpr uint kMuted = 0xF0299;
inline constexpr uint kUnmuted = 0xF029A;
inline constexpr uint kMale = 0xF034F;
inline constexpr uint kFemale = 0xF03BD;
inline constexpr uint kAttach = 0xF52C;
inline constexpr uint kCamera = 0xF29B;
inline constexpr uint kPhotos = 0xF29D;
inline constexpr uint kFile = 0xEFAE;
inline constexpr uint kFilePdf = 0xF2A4;
inline constexpr uint kFileSlides = 0xF3A3;
inline constexpr uint kFileSheet = 0xF41D;
inline constexpr uint kFileAudio = 0xEEA6;
inline constexpr uint kFileVideo = 0xF1F5;
inline constexpr uint kRemove = 0xF647;
inline constexpr uint kDelete = 0xF696;
inline constexpr uint kUploadFailed = 0xF64E;
inline constexpr uint kMic = 0xF8BB;
inline constexpr uint kMicProblem = 0xF8BC;
inline constexpr uint kRecording = 0xF8BD;
inline constexpr uint kHeardNothing = 0xF7E1;
inline constexpr uint kFileError = 0xF12D;
inline constexpr uint kBlocked = 0xF379;
inline constexpr uint kLimit = 0xF7FC;
inline constexpr uint kOtherError = 0xF712;
inline constexpr uint kCare = 0xF738;
inline constexpr uint kLesson = 0xF05ED;
inline constexpr uint kChevron = 0xF63B;
inline constexpr uint kIdea = 0xF596;
inline constexpr uint kCheck = 0xF635;
inline constexpr uint kSend = 0xF0147;
} // namespace wbicon

} // namespace ivra::whiteboard
