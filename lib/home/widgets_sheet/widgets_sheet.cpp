/*
 * Builds the sheet that shows the app's widgets and explains how to add them. ivraShowWidgetsSheet
 * starts a sync, asks once whether the device can pin widgets, and opens a bottom sheet whose
 * builder puts a WidgetsGallery in a scroll area and a sheet frame. The gallery turns the app
 * state and user record into one PreviewData, which all its previews share as copies, and stacks
 * previews, how-to steps and a tip in a column. A chip beside a title pins that widget, and
 * appears only when pinning is possible. The texts come from one table, looked up by key while the
 * widgets are built.
 */
#include "widgets_sheet.h"

#include <home/api/widgets_sheet.h>
#include <home/engine/home_log.h>
#include <home/engine/home_rules.h>
#include <home/engine/home_widgets.h>
#include <home/engine/widget_payload.h>

#include <backend/auth/session.h>
#include <base/app_state.h>
#include <i18n/text_pick.h>
#include <i18n/text_table.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/pressable.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/sheets/sheet_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/device/device.h>
#include <ui/layout/media_query.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <core/detached.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace ivra::home {

namespace {

// A row is a key and its eight texts, in the same order in all rows: English, Arabic, Spanish,
// French, Hindi, Chinese, Turkish, German. A new row has to keep that order, since nothing in it
// names the languages, and its key must match the one the code below asks for.
constexpr i18n::TextRow kWidgetsRows[] = {
    { u"title", { u"Widgets", u"الويدجت", u"Widgets", u"Widgets", u"विजेट", u"小工具", u"Widget’lar", u"Widgets" } },
    { u"sub",
        { u"Your streak and shortcuts, one tap away", u"سلسلتك واختصاراتك على بعد ضغطة",
            u"Tu racha y tus atajos, a un toque", u"Ta série et tes raccourcis, à portée de doigt",
            u"आपकी स्ट्रीक और शॉर्टकट, बस एक टैप दूर", u"連續紀錄和捷徑，一點就到",
            u"Serin ve kısayolların tek dokunuş uzağında", u"Deine Serie und Shortcuts, nur einen Tipp entfernt" } },
    { u"home",
        { u"Home screen", u"الشاشة الرئيسية", u"Pantalla de inicio", u"Écran d’accueil", u"होम स्क्रीन", u"主畫面",
            u"Ana ekran", u"Home-Bildschirm" } },
    { u"lock",
        { u"Lock screen", u"شاشة القفل", u"Pantalla de bloqueo", u"Écran verrouillé", u"लॉक स्क्रीन", u"鎖定畫面",
            u"Kilit ekranı", u"Sperrbildschirm" } },
    { u"how",
        { u"How to add one", u"طريقة الإضافة", u"Cómo añadir uno", u"Comment en ajouter un", u"कैसे जोड़ें", u"如何新增",
            u"Nasıl eklenir", u"So fügst du eins hinzu" } },
    // The desktop's steps: the widget program and its tray menu.
    { u"desk1",
        { u"Open IvraAI Widgets from your apps menu; it also starts when you log in",
            u"افتح IvraAI Widgets من قائمة التطبيقات؛ وهو يشتغل تلقائيا لما تسجل دخولك",
            u"Abre IvraAI Widgets desde el menú de aplicaciones; también se inicia al iniciar sesión",
            u"Ouvre IvraAI Widgets depuis le menu des applications ; il se lance aussi à l’ouverture de session",
            u"ऐप मेन्यू से IvraAI Widgets खोलें; लॉग इन करते ही यह अपने आप भी शुरू होता है",
            u"從應用程式選單開啟 IvraAI Widgets；登入時它也會自動啟動",
            u"Uygulama menüsünden IvraAI Widgets’ı aç; oturum açtığında kendiliğinden de başlar",
            u"Öffne IvraAI Widgets im Anwendungsmenü; es startet auch beim Anmelden" } },
    { u"desk2",
        { u"Right-click its tray icon (or any widget) and choose Add a widget",
            u"اضغط بالزر الأيمن على أيقونته في شريط النظام (أو على أي ويدجت) واختر إضافة أداة",
            u"Haz clic derecho en su icono de la bandeja (o en cualquier widget) y elige Añadir un widget",
            u"Fais un clic droit sur son icône dans la barre d’état (ou sur un widget) et choisis Ajouter un widget",
            u"ट्रे में उसके आइकन (या किसी भी विजेट) पर राइट-क्लिक करें और विजेट जोड़ें चुनें",
            u"在系統匣圖示（或任一小工具）上按右鍵，選擇「新增小工具」",
            u"Sistem tepsisindeki simgesine (ya da bir widget’a) sağ tıkla ve Widget ekle’yi seç",
            u"Klicke mit der rechten Maustaste auf sein Symbol im Infobereich (oder ein Widget) und wähle "
            u"„Widget hinzufügen“" } },
    { u"desk3",
        { u"Pick a widget and its size, then drag it wherever you like",
            u"اختر الويدجت وحجمها، ثم اسحبها للمكان اللي يعجبك",
            u"Elige un widget y su tamaño, y arrástralo adonde quieras",
            u"Choisis un widget et sa taille, puis fais-le glisser où tu veux",
            u"विजेट और उसका आकार चुनें, फिर उसे जहां चाहें खींचकर रखें", u"選擇小工具和大小，再拖到你喜歡的位置",
            u"Bir widget ve boyutunu seç, sonra istediğin yere sürükle",
            u"Wähle ein Widget und seine Größe und zieh es dann, wohin du willst" } },
    { u"desk_lock",
        { u"The lock-screen styles sit on your desktop too, on a dark plate",
            u"أشكال شاشة القفل تظهر على سطح المكتب أيضا، على خلفية داكنة",
            u"Los estilos de pantalla de bloqueo también van en el escritorio, sobre una placa oscura",
            u"Les styles d’écran verrouillé se posent aussi sur le bureau, sur un fond sombre",
            u"लॉक स्क्रीन वाले विजेट भी डेस्कटॉप पर गहरे रंग की पट्टी पर दिखते हैं", u"鎖定畫面樣式也能放在桌面上，襯著深色底板",
            u"Kilit ekranı stilleri de masaüstünde, koyu bir zemin üzerinde durur",
            u"Die Sperrbildschirm-Stile liegen auch auf dem Desktop, auf einer dunklen Fläche" } },
    { u"add", { u"Add", u"إضافة", u"Añadir", u"Ajouter", u"जोड़ें", u"新增", u"Ekle", u"Hinzufügen" } },
    { u"w_streak", { u"Streak", u"السلسلة", u"Racha", u"Série", u"स्ट्रीक", u"連續紀錄", u"Seri", u"Serie" } },
    { u"w_study",
        { u"Study hub", u"مركز المذاكرة", u"Centro de estudio", u"Espace d’étude", u"स्टडी हब", u"學習中心",
            u"Çalışma merkezi", u"Lernzentrale" } },
    { u"w_card",
        { u"Flashcard", u"بطاقة مراجعة", u"Tarjeta", u"Flashcard", u"फ्लैशकार्ड", u"閃卡", u"Bilgi kartı",
            u"Karteikarte" } },
    { u"w_snap",
        { u"Snap & Solve", u"صور وحل", u"Foto y resuelve", u"Photo & solution", u"स्नैप-सॉल्व", u"拍照解題", u"Çek & Çöz",
            u"Foto & Lösung" } },
    { u"tip",
        { u"The streak widget nudges you in the evening, before your streak ends at midnight.",
            u"ويدجت السلسلة يذكرك بالمساء قبل ما تنقطع سلسلتك الساعة 12.",
            u"El widget de racha te avisa por la tarde, antes de que tu racha termine a medianoche.",
            u"Le widget Série te le rappelle le soir, avant que ta série s’arrête à minuit.",
            u"स्ट्रीक विजेट शाम को याद दिलाता है, ताकि आधी रात से पहले आपकी स्ट्रीक न टूटे।",
            u"連續紀錄小工具會在傍晚提醒你，免得午夜時中斷。",
            u"Seri widget’ı, serin gece yarısı bitmeden akşam sana hatırlatır.",
            u"Das Serien-Widget erinnert dich abends, bevor deine Serie um Mitternacht endet." } },
    { u"sample_q",
        { u"What does the mitochondria do in a cell?", u"ما وظيفة الميتوكوندريا في الخلية؟",
            u"¿Qué hace la mitocondria en una célula?", u"Quel est le rôle de la mitochondrie dans la cellule ?",
            u"कोशिका में माइटोकॉन्ड्रिया का क्या काम है?", u"粒線體在細胞中負責什麼？", u"Mitokondri hücrede ne işe yarar?",
            u"Was macht das Mitochondrium in der Zelle?" } },
    { u"sample_s",
        { u"Biology", u"أحياء", u"Biología", u"Biologie", u"जीव विज्ञान", u"生物", u"Biyoloji", u"Biologie" } },
};
const i18n::TextTable kWidgetsTexts(u"widgets-sheet", kWidgetsRows);

// Looks the text up at the moment of the call. AddChip stores the result, so a chip keeps the
// language it was built in until the sheet is built again.
QString widgetsText(const char16_t *key)
{
    return kWidgetsTexts.text(QString::fromUtf16(key));
}

// Holds the number to four digits. The previews give the digits their full measured width, so a
// longer number would squeeze out the unit beside it.
constexpr qint64 kMaxStreak = 9999;

// A section's heading. Its bottom margin of 10 is the whole gap to what follows, because the
// gallery's column has no spacing of its own.
QLabel *_label(const QString &text, QWidget *parent)
{
    QLabel *label
        = kit::sheets::styledLabel(text, i18n::ivraFont(12.5, 800, { .color = kit::kGold, .spacing = 0.6 }), parent);
    label->setContentsMargins(2, 0, 2, 10);
    return label;
}

// With wrapping on, the label's height follows from its width, so long translations grow downwards
// and do not widen the sheet.
QLabel *wrappedLabel(const QString &text, const i18n::IvraTextStyle &style, QWidget *parent)
{
    QLabel *label = kit::sheets::styledLabel(text, style, parent);
    label->setWordWrap(true);
    return label;
}

// The chip beside a preview's title that puts that widget on the desktop.
class AddChip final : public kit::IvraPressable {
public:
    // Static because it is handed to the base class's constructor, which runs before any member of
    // the chip exists.
    static constexpr kit::IvraPressStyle kStyle
        = { .haptic = ui::HapticKind::LightImpact, .ringRadius = kit::IvraPressStyle::kRound };

    // The text is looked up twice for the same reason: the base needs it before m_label is set.
    // The device is used by reference in the tap handler, so it must outlive the chip, while the
    // kind is copied.
    AddChip(QWidget *parent, IvraWidgetKind kind, ui::Device &device)
        : kit::IvraPressable(parent, kStyle, widgetsText(u"add"), &device.haptics())
        , m_label(widgetsText(u"add"))
    {
        setOnTap([kind, &device] { IvraHomeWidgets::pin(device.homeWidgets(), kind); });
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetricsF metrics(labelFont());
        // Rounded up so that the text is not cut by a fraction of a pixel: a text 20.4 wide gives
        // 40.4 with its padding, and so 41.
        return { qCeil(metrics.horizontalAdvance(m_label) + 2 * kPadX), qCeil(metrics.height() + 2 * kPadY) };
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The fill brightens with the press, from an alpha of 0.16 at rest to 0.26 when press() is
        // 1.
        p.setBrush(kit::withAlpha(kit::kGold, 0.16 + 0.1 * press()));
        const QRectF pill(rect());
        // A radius of half the height makes the ends full half circles at any height.
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.setFont(labelFont());
        p.setPen(kit::kGold);
        p.drawText(pill, Qt::AlignCenter, m_label);
    }

private:
    static constexpr double kPadX = 10;
    static constexpr double kPadY = 3;

    // Shared by sizeHint and paintEvent; with two different fonts the text would no longer match
    // the room measured for it.
    [[nodiscard]] static QFont labelFont() { return i18n::ivraFont(12, 800).font; }

    QString m_label;
};

// A preview with its title above it and, where the app can add widgets, the chip that adds it.
QWidget *item(const QString &title, WidgetPreview *preview, std::optional<IvraWidgetKind> pinKind, ui::Device &device)
{
    // Made without a parent; the layout that the caller adds it to takes it over.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    QLabel *label
        = kit::sheets::styledLabel(title, i18n::ivraFont(13.5, 700, { .color = kit::withAlpha(Qt::white, 0.85) }), box);
    // Keeps the title to one line. The two small previews stand side by side, and a title that
    // wrapped would push its preview lower than its neighbour.
    label->setWordWrap(false);
    // The stretch gives the title the width left over, which moves the chip to the far end of the
    // row.
    titleRow->addWidget(label, 1);
    // An empty pinKind leaves the chip out, and the title then has the row to itself.
    if (pinKind)
        titleRow->addWidget(new AddChip(box, *pinKind, device), 0, Qt::AlignVCenter);
    column->addLayout(titleRow);
    // The preview arrives without a parent and belongs to the box from here on, so it is deleted
    // with it.
    preview->setParent(box);
    column->addWidget(preview);
    return box;
}

// The numbered (or lock) circle of a how-to step.
class StepBadge final : public QWidget {
public:
    // A number of 0 stands for the lock symbol; other values are drawn as digits.
    StepBadge(QWidget *parent, int number)
        : QWidget(parent)
        , m_number(number)
    {
        setFixedSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(rect());
        p.setPen(Qt::NoPen);
        if (m_number == 0) {
            p.setBrush(kit::withAlpha(kit::kPeriwinkle, 0.22));
            p.drawEllipse(circle);
            // Insets of 5.5 on each side leave an icon 13 wide in the circle of 24.
            ui::drawIcon(p, circle.adjusted(5.5, 5.5, -5.5, -5.5), icons::round::kLock, Qt::white);
            // Leaves before the gradient and the digit, so the lock badge keeps its flat, fainter
            // fill.
            return;
        }
        QLinearGradient fill(circle.topLeft(), circle.bottomRight());
        fill.setColorAt(0, kit::kPeriwinkle);
        fill.setColorAt(1, kit::kCyan);
        p.setBrush(fill);
        p.drawEllipse(circle);
        QFont font = i18n::ivraFont(12, 800).font;
        // Outfit replaces the family for the digit, except in Arabic, where the one ivraFont chose
        // stays.
        if (!i18n::ivraIsAr())
            font.setFamily(QStringLiteral("Outfit"));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(circle, Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
};

// The rounded panel listing the steps.
class WidgetsHowTo final : public QWidget {
public:
    explicit WidgetsHowTo(QWidget *parent)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(10);
        // Listed in the order shown. The last entry is a remark about lock-screen styles and not a
        // step, so it has 0 and gets the lock badge.
        const std::pair<const char16_t *, int> steps[]
            = { { u"desk1", 1 }, { u"desk2", 2 }, { u"desk3", 3 }, { u"desk_lock", 0 } };
        for (const auto &[key, number] : steps) {
            auto *row = new QHBoxLayout;
            row->setSpacing(10);
            row->addWidget(new StepBadge(this, number), 0, Qt::AlignTop);
            QLabel *text = wrappedLabel(widgetsText(key), i18n::ivraFont(13.5, 600, { .height = 1.35 }), this);
            // A line of this text is about 18 high (13.5 * 1.35) and the badge 24. The row is
            // aligned at the top, so 2 above the text brings its first line close to the badge's
            // middle, also when the text wraps.
            text->setContentsMargins(0, 2, 0, 0);
            row->addWidget(text, 1);
            column->addLayout(row);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::withAlpha(Qt::white, 0.14), 1));
        p.setBrush(kit::withAlpha(Qt::white, 0.08));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }
};

} // namespace

// Gathers what the previews show, filling gaps so that they look complete for a student with no
// record or card. The initialisers must stay in the order of PreviewData's fields, as C++
// requires.
PreviewData widgetPreviewData(const base::FFAppState &state, const std::optional<backend::UsersRecord> &user)
{
    // Without a user record the streak counts as 1, the lowest value the previews show.
    const qint64 streak = user ? user->streak() : 1;
    const std::optional<WidgetCard> card = IvraHomeWidgets::previewCard();
    return {
        .streak = std::clamp<qint64>(streak, 1, kMaxStreak),
        .name = firstWord(studentName(state.userName(), user)),
        .q = card && !card->q.isEmpty() ? card->q : widgetsText(u"sample_q"),
        .s = card && !card->s.isEmpty() ? card->s : widgetsText(u"sample_s"),
        .weekLetters = _weekdays(i18n::ivraLang()),
        .rtl = i18n::ivraIsAr(),
    };
}

// Reads the state and the user once, here: later changes to them do not reach the previews. The
// device and the clock are passed on by reference to the chips and the previews, so both must
// outlive the gallery.
WidgetsGallery::WidgetsGallery(QWidget *parent, const base::FFAppState &state,
    const std::optional<backend::UsersRecord> &user, bool canPin, ui::Device &device, const Clock &clock)
    : QWidget(parent)
{
    const PreviewData data = widgetPreviewData(state, user);
    // Turns the one answer about the device into an optional kind for each item, so with canPin
    // false no item gets a chip.
    const auto pinned = [canPin](IvraWidgetKind kind) { return canPin ? std::optional(kind) : std::nullopt; };
    // Created without a parent because item adopts it. The lambda refers to locals of this
    // constructor and must not be kept beyond it.
    const auto preview = [&](PreviewKind kind) { return new WidgetPreview(nullptr, kind, data, clock); };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 28);
    // No automatic spacing: the gaps are added by hand below, 18 between previews and 24 between
    // sections.
    column->setSpacing(0);
    column->addWidget(_label(widgetsText(u"home"), this));
    auto *small = new QHBoxLayout;
    small->setSpacing(14);
    // Equal stretch makes the two square previews the same size: in a gallery 604 wide each gets
    // (604 - 14) / 2 = 295.
    small->addWidget(
        item(widgetsText(u"w_streak"), preview(PreviewKind::SmallStreak), pinned(IvraWidgetKind::streak), device), 1);
    small->addWidget(
        item(widgetsText(u"w_snap"), preview(PreviewKind::SmallSnap), pinned(IvraWidgetKind::snap), device), 1);
    column->addLayout(small);
    column->addSpacing(18);
    column->addWidget(
        item(widgetsText(u"w_study"), preview(PreviewKind::MediumStudy), pinned(IvraWidgetKind::study), device));
    column->addSpacing(18);
    column->addWidget(
        item(widgetsText(u"w_card"), preview(PreviewKind::MediumCard), pinned(IvraWidgetKind::card), device));
    column->addSpacing(24);
    column->addWidget(_label(widgetsText(u"lock"), this));
    // Added directly and not through item, so it has neither a title nor a chip; the section's
    // heading serves as its title.
    column->addWidget(new WidgetPreview(this, PreviewKind::LockPreview, data, clock));
    column->addSpacing(24);
    column->addWidget(_label(widgetsText(u"how"), this));
    column->addWidget(new WidgetsHowTo(this));
    column->addSpacing(20);
    auto *tip = new QHBoxLayout;
    tip->setSpacing(8);
    tip->addWidget(kit::sheets::iconLabel(icons::round::kLocalFireDepartment, 18, kit::kAmber, this), 0, Qt::AlignTop);
    tip->addWidget(wrappedLabel(widgetsText(u"tip"),
                       i18n::ivraFont(13, 500, { .color = kit::withAlpha(Qt::white, 0.75), .height = 1.4 }), this),
        1);
    column->addLayout(tip);
    // Takes up spare height when the gallery is taller than its content, so the rows stay together
    // at the top.
    column->addStretch(1);
}

QList<WidgetPreview *> WidgetsGallery::previews() const
{
    // The search has to be recursive, as it is by default, because most previews sit inside the
    // boxes made by item. Nothing is cached, so the list is right even after a preview has been
    // deleted.
    return findChildren<WidgetPreview *>();
}

// Takes the services by value: the copy lives in the coroutine's frame across the co_await, while
// the builder holds references obtained from it. Its callers therefore need not keep their own
// copy.
QCoro::Task<> ivraShowWidgetsSheet(QWidget *context, HomeServices services)
{
    services.device.haptics().lightImpact();
    // Runs detached, so the sheet opens without waiting for it. The previews are filled when the
    // gallery is built, which may be before the sync has finished.
    startDetached(IvraHomeWidgets::sync(services), lcHome(), QStringLiteral("Home widgets"));
    // Asked once before opening and copied into the builder, so the chips do not come or go while
    // the sheet is open.
    const bool canPin = IvraHomeWidgets::canPin(services.device.homeWidgets());
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    options.heightFraction = 0.9;
    options.maxWidth = 640;
    // The user record is fetched inside the builder, so it is the one current when the sheet is
    // built and not when this function was called.
    const ui::WidgetBuilder builder = [canPin, &state = services.state, &session = services.session,
                                          &device = services.device, &clock = services.clock]() -> QWidget * {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new kit::IvraScrollArea(nullptr);
        auto *gallery = new WidgetsGallery(nullptr, state, session.document(), canPin, device, clock);
        scroll->setContent(gallery);
        // The frame is a child of holder, so the close handler's pointer to holder stays valid for
        // as long as the frame can call it. Closing goes through holder because that is the widget
        // returned as the sheet's content.
        layout->addWidget(new kit::IvraSheetFrame(holder,
            { .child = scroll,
                .title = widgetsText(u"title"),
                .subtitle = widgetsText(u"sub"),
                .onClose = [holder] { kit::sheets::closeOwnRoute(holder); },
                .expand = true,
                .insets = QMargins(18, 10, 18, 0),
                .haptics = &device.haptics() }));
        return holder;
    };
    co_await ui::showModalBottomSheet(context, builder, options);
}

} // namespace ivra::home
