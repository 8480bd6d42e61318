/*
 * Builds the dialog that asks for question type, difficulty and count, then starts the making of a
 * set. The chips and the picker write their choice into members and call refresh(), which pushes
 * the members back into the widgets, so the members are the one source for what is shown and sent.
 * The button runs startLecture() when a lecture was given and pickAndStart() otherwise; both end
 * in closeAndOpen() with a complete request.
 */
#include "options_choices.h"
#include "options_texts.h"

#include <study_sets/api/live.h>
#include <study_sets/api/options_dialogs.h>
#include <study_sets/engine/live_protocol.h>
#include <study_sets/live/lecture_chip.h>
#include <ui_kit/kit/colors.h>

#include <i18n/localizations.h>
#include <i18n/typeface.h>
#include <shell/router/app_router.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/progress/errors.h>
#include <ui_kit/sheets/choice_chips.h>
#include <ui_kit/sheets/count_picker.h>
#include <ui_kit/sheets/dialog_frame.h>
#include <ui_kit/sheets/sheet_section.h>
#include <ui_kit/sheets/sheet_style.h>

#include <media/file_picker.h>

#include <ui/device/haptics.h>
#include <ui/overlay/dialogs.h>
#include <ui/text/icons.h>

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace ivra::study {

namespace {

constexpr QColor kCardsAccent = kit::kPink;
constexpr QColor kQuizAccent = kit::kMint;
constexpr std::array<uint, 4> kDifficultyIcons { icons::round::kSpa, icons::round::kDirectionsWalk, icons::round::kBolt,
    icons::round::kShuffle };
constexpr std::array<uint, 2> kTypeIcons { icons::round::kChecklist, icons::round::kRule };
constexpr double kButtonHeight = 58;

QString localeText()
{
    return i18n::FFLocalizations::of().languageCode();
}

} // namespace

IvraOptionsDialog::IvraOptionsDialog(
    QWidget *parent, IvraOptionsDevices devices, bool quiz, std::optional<IvraLiveLecture> lecture)
    : QWidget(parent)
    , m_devices(devices)
    , m_quiz(quiz)
    , m_lecture(std::move(lecture))
    , m_countValue(options::kDefaultCount)
{
    // Must come before build(), which hands m_countValue to the picker along with the same
    // maximum. A lecture that allows 12 starts at 12 instead of the default 20.
    if (m_lecture && m_countValue > m_lecture->maxCount())
        m_countValue = m_lecture->maxCount();
    build();
}

QString IvraOptionsDialog::text(const QString &key) const
{
    return optionsText(key, m_quiz);
}

int IvraOptionsDialog::difficultyIndex() const
{
    // The order is that of options::levelFor, so one index serves both the selected chip and the
    // level that is sent. The labels are looked up anew on each call, in the language of that
    // moment.
    const QStringList shown { text(QStringLiteral("easy")), text(QStringLiteral("moderate")),
        text(QStringLiteral("hard")), text(QStringLiteral("mixed")) };
    return options::difficultyIndex(m_difficulty, shown);
}

bool IvraOptionsDialog::trueFalse() const
{
    return m_quiz && options::isTrueFalse(m_type, localeText());
}

QString IvraOptionsDialog::level() const
{
    return options::levelFor(difficultyIndex());
}

void IvraOptionsDialog::build()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_lecture) {
        column->addWidget(new IvraLectureChip(content, m_lecture->title()));
        column->addSpacing(10);
    }
    if (m_quiz) {
        // Holds the stored value rather than the chip's label or index, and is set here so that
        // multiple choice counts as chosen before the first tap. Without a quiz this step is
        // skipped, and trueFalse() returns false.
        m_type = { options::typeValue(false, localeText()) };
        m_typeChips = new kit::IvraChoiceChips(
            nullptr, { text(QStringLiteral("mcq")), text(QStringLiteral("tf")) },
            { kTypeIcons.begin(), kTypeIcons.end() }, 0,
            [this](int index) {
                m_type = { options::typeValue(index == 1, localeText()) };
                refresh();
            },
            m_devices.haptics);
        column->addWidget(new kit::IvraSheetSection(content, text(QStringLiteral("type")), m_typeChips));
        column->addSpacing(10);
    }
    const QStringList levels { text(QStringLiteral("easy")), text(QStringLiteral("moderate")),
        text(QStringLiteral("hard")), text(QStringLiteral("mixed")) };
    // The last label and the preselected index kMixed name the same choice, so both must change if
    // the order does. The tap handler takes its own copy of the list, because this local one is
    // gone when a tap comes.
    m_difficulty = { levels.last() };
    m_difficultyChips = new kit::IvraChoiceChips(
        nullptr, levels, { kDifficultyIcons.begin(), kDifficultyIcons.end() }, options::kMixed,
        [this, levels](int index) {
            m_difficulty = { levels.value(index) };
            refresh();
        },
        m_devices.haptics);
    column->addWidget(new kit::IvraSheetSection(content, text(QStringLiteral("difficulty")), m_difficultyChips));
    column->addSpacing(10);
    m_countPicker = new kit::IvraCountPicker(nullptr,
        {
            .value = m_countValue,
            .minimum = options::kMinCount,
            .maximum = m_lecture ? double(m_lecture->maxCount()) : options::kMaxFileCount,
            .onChanged =
                [this](double value) {
                    m_countValue = value;
                    refresh();
                },
            .label = text(QStringLiteral("unit")),
            .haptics = m_devices.haptics,
        });
    column->addWidget(new kit::IvraSheetSection(content, text(QStringLiteral("quantity")), m_countPicker));
    column->addSpacing(16);
    if (m_lecture) {
        m_action = new kit::IvraGlowButton(content, kit::kGlowButtonStyle,
            {
                .label = text(QStringLiteral("make")),
                .onTap = [this] { startLecture(); },
                .icon = icons::round::kAutoAwesome,
                .height = kButtonHeight,
            });
        column->addWidget(m_action);
    } else {
        m_action = new kit::IvraGlowButton(content, kit::kGlowButtonStyle,
            {
                .label = text(QStringLiteral("upload")),
                .onTap = [this] { pickAndStart(); },
                .icon = icons::round::kUploadFile,
                .height = kButtonHeight,
            });
        column->addWidget(m_action);
        column->addSpacing(8);
        QLabel *formats = kit::sheets::styledLabel(
            text(QStringLiteral("formats")), i18n::ivraFont(12.5, 500, { .color = kit::withAlpha(Qt::white, 0.6) }));
        formats->setAlignment(Qt::AlignCenter);
        column->addWidget(formats);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new kit::IvraDialogFrame(this,
        {
            .child = content,
            .title = text(QStringLiteral("title")),
            .message = text(m_lecture ? QStringLiteral("sub_l") : QStringLiteral("sub")),
            .icon = m_quiz ? icons::round::kQuiz : icons::round::kStyle,
            .accent = m_quiz ? kQuizAccent : kCardsAccent,
            .onClose = [this] { kit::sheets::closeOwnRoute(this); },
            .haptics = m_devices.haptics,
        });
    // Each branch above has set m_action by now, which this call and refresh() both rely on.
    frame->shadows().cast(m_action);
    layout->addWidget(frame);
    // Comes last, since refresh() uses the chips, the picker and the button without a null check,
    // apart from the type chips that a flashcards dialog does not have.
    refresh();
}

void IvraOptionsDialog::refresh()
{
    m_difficultyChips->setSelected(difficultyIndex());
    if (m_typeChips)
        m_typeChips->setSelected(trueFalse() ? 1 : 0);
    m_countPicker->setValue(m_countValue);
    // Only the upload path waits for something while the dialog is open, so the lecture button
    // does not show a loading state.
    m_action->setLoading(!m_lecture && m_busy);
}

void IvraOptionsDialog::startLecture()
{
    if (!m_lecture)
        return;
    ui::feel(m_devices.haptics, ui::HapticKind::LightImpact);
    // The picker works in doubles and the request wants a whole number: 19.6 becomes 20, where a
    // plain cast would give 19.
    const int count = int(std::lround(m_countValue));
    closeAndOpen(m_lecture->request(count, level(), m_quiz, trueFalse()));
}

// The tap handler drops the returned task. QCoro starts a task at once and lets it run on without
// its handle, so the dialog may be closed before the code after the await is reached.
QCoro::Task<> IvraOptionsDialog::pickAndStart()
{
    // Keeps a second tap from opening another picker while the first is pending. Every later exit
    // that leaves the dialog open must therefore clear m_busy and refresh the button.
    if (m_busy)
        co_return;
    ui::feel(m_devices.haptics, ui::HapticKind::LightImpact);
    m_busy = true;
    refresh();
    QPointer self(this);
    QStringList anyType; // named: GCC 12 destroys temporaries of a co_await expression twice
    const auto chosen = co_await m_devices.files.choosePath(std::move(anyType));
    // The QPointer turns null when the dialog is destroyed during the wait. This check has to stay
    // ahead of any use of a member.
    if (!self)
        co_return;
    // The result is optional on two levels, and a gap at either one becomes a null path. For that
    // exists() is false, so it ends like a path to a vanished file: the button is released and no
    // toast appears.
    const QFileInfo file(chosen && *chosen ? **chosen : QString());
    if (!file.exists()) {
        m_busy = false;
        refresh();
        co_return;
    }
    // An empty file has nothing to make a set from: the student hears what the server would say.
    if (file.size() == 0) {
        kit::ivraToast(this, kit::IvraErrors::message(this, kit::IvraErrors::kEmptyFile), true);
        m_busy = false;
        refresh();
        co_return;
    }
    // Refused before anything is read or sent: the server would refuse it after the upload.
    if (file.size() > LiveProtocol::kMaxFileBytes) {
        // The comparison is strict, so a file of exactly kMaxFileBytes goes on to the request.
        kit::ivraToast(this, kit::IvraErrors::message(this, kit::IvraErrors::kTooLarge), true);
        m_busy = false;
        refresh();
        co_return;
    }
    const QString name = options::pickedFileName(file.fileName(), file.filePath());
    closeAndOpen(IvraLiveRequest {
        .quiz = m_quiz,
        .fileName = name,
        .count = int(std::lround(m_countValue)),
        .trueFalse = trueFalse(),
        .level = level(),
        .source = QStringLiteral("file"),
        .title = name,
        .filePath = file.absoluteFilePath(),
    });
    m_busy = false;
}

void IvraOptionsDialog::closeAndOpen(IvraLiveRequest request)
{
    // The lookup starts from this widget, so it runs before the widget's route is closed. The
    // request is taken by value and moved on, so opening the live page needs nothing from the
    // dialog's members.
    ui::Router *router = shell::routerFor(this);
    kit::sheets::closeOwnRoute(this);
    IvraLive::open(router, std::move(request));
}

QCoro::Task<> showOptionsDialog(
    QWidget *context, IvraOptionsDevices devices, bool quiz, std::optional<IvraLiveLecture> lecture)
{
    // Named and moved in: GCC 12 destroys temporaries of a co_await expression twice.
    ui::WidgetBuilder builder = [devices, quiz, lecture]() -> QWidget * {
        // The builder owns copies of its captures and passes the lecture on as a further copy, so
        // each run of it gets a complete set of arguments.
        if (quiz)
            return new QuizzesoptionCopyWidget(nullptr, devices, lecture);
        return new FlashcardsoptionsCopyWidget(nullptr, devices, lecture);
    };
    co_await ui::showDialog(context, std::move(builder));
}

} // namespace ivra::study
