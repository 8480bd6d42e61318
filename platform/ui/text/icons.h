/*
 * Gives callers compile-time keys into the icon table, grouped by the font the glyph comes from. A
 * value travels through drawIcon() or makeIcon() to iconFor(), whose result holds the font family,
 * weight, style and the glyph to draw, so the number is only what gets looked up. The namespace is
 * lost on the way: the uint alone reaches the lookup, so two icons must not share a value. A value
 * the lookup does not know draws nothing and reports no error.
 */
#pragma once

#include <QtGlobal>

// The icons the screens draw, each a code point of the icon table (assets/icons.tsv) named as
// its glyph is in its font. drawIcon() and makeIcon() take them.
namespace ivra::icons {

// Material Icons Round
namespace round {
inline constexpr uint kAdd = 0xF537;
inline constexpr uint kAddCircle = 0xF52D;
inline constexpr uint kAddCircleOutline = 0xF52C;
// Whether an arrow turns round in a right-to-left layout is decided from its value, by
// mirrorsInRtl() inside drawIcon(). A caller that also swapped back for forward would undo a
// mirroring done there.
inline constexpr uint kArrowBack = 0xF572;
inline constexpr uint kArrowForward = 0xF57A;
inline constexpr uint kAutoAwesome = 0xF596;
inline constexpr uint kAutorenew = 0x10F2A2;
// Some names, such as kBolt, kCheck and kSchool, exist here and in solid with different values
// (kBolt is 0xF5CA here, 0xF0E7 there). Opening both namespaces with using-directives makes the
// bare name ambiguous.
inline constexpr uint kBolt = 0xF5CA;
inline constexpr uint kBrokenImage = 0x10F002;
inline constexpr uint kCalendarToday = 0x10F203;
inline constexpr uint kCelebration = 0xF625;
inline constexpr uint kChatBubbleOutline = 0x10F003;
inline constexpr uint kCheck = 0xF636;
inline constexpr uint kCheckCircle = 0xF635;
inline constexpr uint kChecklist = 0xF637;
inline constexpr uint kChevronLeft = 0xF63A;
inline constexpr uint kChevronRight = 0xF63B;
inline constexpr uint kClose = 0xF647;
inline constexpr uint kCloudOff = 0xF64E;
inline constexpr uint kCloudUpload = 0xF651;
inline constexpr uint kContentCopy = 0x10F001;
inline constexpr uint kDeleteOutline = 0xF696;
inline constexpr uint kDescription = 0xF69B;
inline constexpr uint kDirectionsWalk = 0xF6BD;
inline constexpr uint kDraw = 0xF030C;
inline constexpr uint kEdit = 0x10F503;
inline constexpr uint kEmojiEvents = 0xF707;
inline constexpr uint kErrorOutline = 0xF712;
inline constexpr uint kFavorite = 0xF738;
inline constexpr uint kFlip = 0xF776;
inline constexpr uint kFormatListBulleted = 0x10F2A3;
inline constexpr uint kFormatQuote = 0x10F504;
inline constexpr uint kForward10 = 0x10F202;
inline constexpr uint kGraphicEq = 0xF7BD;
inline constexpr uint kHearing = 0xF7E1;
inline constexpr uint kHelpOutline = 0xF7E4;
inline constexpr uint kHistory = 0xF7EF;
inline constexpr uint kHome = 0xF7F5;
inline constexpr uint kHourglassBottom = 0xF7FC;
// One above its outlined form, 0xF819 against 0xF818; kLightbulb and kLightbulbOutline are paired
// the same way.
inline constexpr uint kInsertChart = 0xF819;
inline constexpr uint kInsertChartOutlined = 0xF818;
inline constexpr uint kIosShare = 0xF826;
inline constexpr uint kLayers = 0xF847;
inline constexpr uint kLightbulb = 0xF855;
inline constexpr uint kLightbulbOutline = 0xF854;
inline constexpr uint kLocalFireDepartment = 0x10F506;
inline constexpr uint kLock = 0x10F3A2;
inline constexpr uint kMan = 0xF034F;
inline constexpr uint kMenuBook = 0xF8B4;
// The microphone values are neighbours: kMicNone 0xF8BB, kMicOff 0xF8BC, kMic 0xF8BD. A slip of
// one digit still names an icon of this list, just the wrong one.
inline constexpr uint kMic = 0xF8BD;
inline constexpr uint kMicNone = 0xF8BB;
inline constexpr uint kMicOff = 0xF8BC;
inline constexpr uint kMoreHoriz = 0x10F2A0;
inline constexpr uint kNotifications = 0x10F505;
inline constexpr uint kNotificationsActive = 0xF0026;
inline constexpr uint kPause = 0xF0056;
// Needs the full width of uint: cut to 16 bits, 0x10F501 becomes 0xF501, which is
// solid::kUserGraduate. The list runs by name, not by value, so search the whole header for a
// number before giving it to a new icon.
inline constexpr uint kPerson = 0x10F501;
inline constexpr uint kPictureAsPdf = 0xF0096;
inline constexpr uint kPlayArrow = 0xF00A0;
inline constexpr uint kPlayCircleFilled = 0xF00A1;
inline constexpr uint kPublic = 0x10F507;
inline constexpr uint kQuiz = 0xF00D4;
inline constexpr uint kRefresh = 0xF00E9;
inline constexpr uint kReplay = 0xF00FC;
inline constexpr uint kReplay10 = 0x10F201;
inline constexpr uint kRestartAlt = 0xF0106;
inline constexpr uint kRule = 0xF011D;
inline constexpr uint kSchedule = 0xF012B;
inline constexpr uint kSchool = 0x10F502;
inline constexpr uint kSearch = 0xF013D;
inline constexpr uint kSend = 0xF0147;
inline constexpr uint kSentimentDissatisfied = 0xF014D;
inline constexpr uint kShuffle = 0xF0177;
inline constexpr uint kSpa = 0xF01AD;
inline constexpr uint kStar = 0xF01D4;
inline constexpr uint kStyle = 0xF01E8;
inline constexpr uint kTimer = 0xF023C;
inline constexpr uint kTipsAndUpdates = 0xF03A0;
inline constexpr uint kTranslate = 0xF0250;
inline constexpr uint kTune = 0x10F2A1;
inline constexpr uint kUploadFile = 0xF026A;
inline constexpr uint kVisibility = 0xF0293;
inline constexpr uint kVisibilityOff = 0xF0292;
inline constexpr uint kVolumeOff = 0xF0299;
inline constexpr uint kVolumeUp = 0xF029A;
inline constexpr uint kWoman = 0xF03BD;
inline constexpr uint kWorkspacePremium = 0x10F508;
} // namespace round

// Material Icons Outlined
namespace outlined {
inline constexpr uint kAudiotrack = 0xEEA6;
inline constexpr uint kDescription = 0xEFAE;
// Five hex digits, unlike its neighbours here; a dropped digit would give a different key.
inline constexpr uint kDraw = 0xF05ED;
inline constexpr uint kHome = 0xF107;
inline constexpr uint kInsertDriveFile = 0xF12D;
inline constexpr uint kMovie = 0xF1F5;
inline constexpr uint kPhotoCamera = 0xF29B;
inline constexpr uint kPhotoLibrary = 0xF29D;
inline constexpr uint kPictureAsPdf = 0xF2A4;
inline constexpr uint kShield = 0xF379;
inline constexpr uint kSlideshow = 0xF3A3;
inline constexpr uint kTableChart = 0xF41D;
} // namespace outlined

// Material Icons (filled)
namespace filled {
// Names shared with round, such as kClose (0xE16A here, 0xF647 there), let a call change the
// icon's style by changing only the namespace.
inline constexpr uint kCheckCircle = 0xE159;
inline constexpr uint kClose = 0xE16A;
inline constexpr uint kContentPaste = 0xE192;
inline constexpr uint kLightbulbOutline = 0xE37C;
inline constexpr uint kRestartAlt = 0xE531;
inline constexpr uint kWebStories = 0xE6E0;
} // namespace filled

// Font Awesome solid
namespace solid {
inline constexpr uint kArrowsRotate = 0xF021;
inline constexpr uint kBolt = 0xF0E7;
inline constexpr uint kBook = 0xF02D;
inline constexpr uint kBrain = 0xF5DC;
inline constexpr uint kBriefcase = 0xF0B1;
inline constexpr uint kCalendarCheck = 0xF274;
inline constexpr uint kCalendarDays = 0xF073;
inline constexpr uint kCheck = 0xF00C;
inline constexpr uint kCircleQuestion = 0xF059;
inline constexpr uint kCompass = 0xF14E;
inline constexpr uint kDownload = 0xF019;
inline constexpr uint kEllipsis = 0xF141;
// Frown, meh and smile are neighbours in value, but kFaceTired is far off at 0xF5C8, so a scale of
// faces needs a list of constants, not arithmetic.
inline constexpr uint kFaceFrown = 0xF119;
inline constexpr uint kFaceMeh = 0xF11A;
inline constexpr uint kFaceSmile = 0xF118;
inline constexpr uint kFaceTired = 0xF5C8;
inline constexpr uint kFlask = 0xF0C3;
inline constexpr uint kGears = 0xF085;
inline constexpr uint kGraduationCap = 0xF19D;
inline constexpr uint kHeartPulse = 0xF21E;
inline constexpr uint kHighlighter = 0xF591;
inline constexpr uint kHourglassEnd = 0xF253;
inline constexpr uint kHourglassHalf = 0xF252;
// The values rise from start to end (0xF251, 0xF252, 0xF253), the reverse of the order by name.
inline constexpr uint kHourglassStart = 0xF251;
inline constexpr uint kLanguage = 0xF1AB;
inline constexpr uint kLaptopCode = 0xF5FC;
inline constexpr uint kLightbulb = 0xF0EB;
inline constexpr uint kListOl = 0xF0CB;
inline constexpr uint kPen = 0xF304;
inline constexpr uint kPuzzlePiece = 0xF12E;
inline constexpr uint kRotateRight = 0xF2F9;
inline constexpr uint kSchool = 0xF549;
inline constexpr uint kStopwatch = 0xF2F2;
inline constexpr uint kTriangleExclamation = 0xF071;
inline constexpr uint kUserGraduate = 0xF501;
inline constexpr uint kUsers = 0xF0C0;
inline constexpr uint kVideo = 0xF03D;
} // namespace solid

// Font Awesome regular
namespace regular {
// The weight comes from the entry looked up, not from the namespace, so a solid clock could not
// reuse 0xF017.
inline constexpr uint kClock = 0xF017;
} // namespace regular

} // namespace ivra::icons
