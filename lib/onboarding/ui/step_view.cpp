/*
 * Builds one step of the flow as a widget: a scene, the texts and a body to answer in, set in one
 * column or, when wide, in two with the main button. The constructor builds once; refresh() copies
 * the flow's state into the parts and can run again as the flow changes. Answers go the other way,
 * from the parts' callbacks to the flow or the owner's actions. A step has only some of the parts,
 * so each optional one is tested before use. prepareStep makes and paints a throwaway view ahead
 * of time.
 */
#include "step_view.h"

#include "chips.h"
#include "country_picker.h"
#include "cta_block.h"
#include "onb_style.h"
#include "option_grid.h"
#include "pick_data.h"
#include "uni_picker.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/flow/pick_lists.h>
#include <onboarding/flow/step_texts.h>
#include <onboarding/scenes/profile_card.h>
#include <onboarding/scenes/scene_view.h>
#include <onboarding/scenes/scenes.h>
#include <onboarding/scenes/swipe_deck.h>
#include <ui/animation/entrance_effect.h>
#include <ui/layout/media_query.h>
#include <ui/navigation/focus_on_open.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace ivra::onboarding {

namespace {

const kit::IvraFieldStyle kNameStyle = { .textSize = 22,
    .textWeight = 700,
    .hintSize = 20,
    .hintWeight = 500,
    .hintAlpha = 0.45,
    .fillAlpha = 0.1,
    .iconAlpha = 0.75,
    .radius = 20,
    .idleBorderAlpha = 0.22,
    .idleBorderWidth = 1.5,
    .focusedBorderWidth = 2,
    .paddingX = 18,
    .paddingY = 20 };

constexpr int kNameMaxLength = 30;
constexpr int kWideCtaWidth = 440;
constexpr int kDemoMaxWidth = 600;
constexpr int kWideDemoMaxWidth = 640;

// A widget's entrance: fade in and rise, after a delay.
void enter(QWidget *w, int delayMs, int fadeMs, double rise, int riseMs, const ui::Curve &curve)
{
    // The widget starts rise pixels below its place and moves up to it. Fade and move share the
    // delay, so they start together, but each has its own length.
    auto *entrance = new ui::EntranceEffect(w);
    entrance->fade(0, 1, { fadeMs, ui::Curves::linear, delayMs }).move({ 0, rise }, {}, { riseMs, curve, delayMs });
    entrance->start();
}

// Adds a hero scene, drawn at most maxWidth wide, to layout with stretch 1; holder paints the
// glows it paints past itself.
void addHero(QBoxLayout *layout, QWidget *scene, kit::HeldShadows &holder, double maxWidth)
{
    // Only a SceneView has a widest drawing and glows to cast; another widget is just laid out.
    if (auto *sceneView = qobject_cast<SceneView *>(scene)) {
        sceneView->setMaxDrawnWidth(maxWidth);
        holder.cast(sceneView);
    }
    layout->addWidget(scene, 1);
}

} // namespace

// Gathers the answers given so far; one that is missing leaves its field at the default. The card
// is filled from here both when it is made and on each refresh, so the two cannot differ.
Profile profileOf(const OnboardingFlow &flow)
{
    Profile profile;
    profile.name = flow.name().trimmed();
    // Until the country list is loaded this shows the bare code; a refresh after the load puts the
    // name in its place.
    if (flow.country())
        profile.country = _flag(*flow.country()) + QStringLiteral("  ") + _countryName(*flow.country());
    // The answer is an index into kLevels, used unchecked: it is the option number that the level
    // step hands to pickLevel.
    if (flow.level())
        profile.level = _tr(QString::fromLatin1(kLevels[*flow.level()].key));
    // "Other" marks an answer outside the list and is no name to show, so the field stays empty.
    if (const std::optional<QString> university = flow.uni(); university && *university != QLatin1String("Other"))
        profile.university = *university;
    if (flow.major())
        profile.field
            = QString::fromUtf8(kMajors[*flow.major()].answer.emoji) + QStringLiteral("  ") + flow.majorLabel();
    const QList<int> pains(flow.pains().begin(), flow.pains().end());
    profile.focus = flow.painNames(pains);
    return profile;
}

// The flow is kept by reference and has to outlive the view.
StepView::StepView(QWidget *parent, OnboardingFlow &flow, Step step, bool wide, double screenWidth, StepActions actions)
    : QWidget(parent)
    , m_flow(flow)
    , m_shadows(new kit::HeldShadows(this))
    , m_step(step)
    , m_wide(wide)
    , m_screenWidth(screenWidth)
    , m_actions(std::move(actions))
{
    // Has to be set before build(), which sizes the fonts and the badge with it. A narrow layout
    // on a 700 px screen gets 1.18, so the title's 28 becomes 33.04; a wide one gets 1.15, or 1.3
    // from 1100 px.
    m_textScale = wide ? (screenWidth >= 1100 ? 1.3 : 1.15) : (screenWidth >= 600 ? 1.18 : 1);
    build();
    // The title and subtitle are built empty and get their first content here.
    refresh();
}

void StepView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // A parent paints before its children, so these glows lie under all the parts of the step.
    m_shadows->paint(painter, event->region());
}

QWidget *StepView::keysTarget() const
{
    if (m_nameField)
        return m_nameField->lineEdit();
    // The deck takes the keys only while a card is left; once index() reaches kCards there is no
    // target. The cast gives null for another scene and for none.
    if (auto *deck = qobject_cast<SwipeDeck *>(m_scene); deck && deck->index() < SwipeDeck::kCards)
        return deck;
    return nullptr;
}

bool StepView::isHero() const
{
    // In build(), a hero scene stretches with its column and gets an entrance. In the other steps
    // the scene, if there is one, is a badge or the profile card.
    switch (m_step) {
    case Step::welcome:
    case Step::hookA:
    case Step::familiar:
    case Step::tutor:
    case Step::snap:
    case Step::record:
    case Step::study:
    case Step::plan:
    case Step::reviews:
    case Step::notify:
        return true;
    default:
        return false;
    }
}

namespace {

// What a scene tells the step it shows in.
struct SceneCalls {
    std::function<void(int, bool)> swiped;
    std::function<void()> deckDone;
    std::function<void()> planDone;
};

QWidget *side(const OnboardingFlow &flow, bool wide, const QString &emoji, Motion motion)
{
    // emoji and motion count only in the narrow layout; the wide one shows the profile card for
    // each step that comes here.
    if (!wide)
        return scenes::emojiBadge(nullptr, emoji, motion);
    return new ProfileCard(nullptr, profileOf(flow));
}

// The scene comes without a parent, so the caller has to give it an owner; null means that the
// step shows none in this layout. makeScene and prepareStep both use this function, so what is
// painted ahead is the same kind of scene as the one shown later.
QWidget *sceneOf(const OnboardingFlow &flow, Step step, bool wide, SceneCalls calls)
{
    switch (step) {
    case Step::welcome:
        return scenes::welcome(nullptr);
    case Step::name:
        return side(flow, wide, QStringLiteral("👋"), Motion::wave);
    case Step::hookQ:
        return side(flow, wide, QStringLiteral("🧠"), Motion::pulse);
    case Step::hookA:
        return scenes::memoryChart(nullptr);
    case Step::country:
        // Without a badge, a narrow column leaves its height to the texts and the list.
        return wide ? side(flow, wide, QStringLiteral("🌍"), Motion::wobble) : nullptr;
    case Step::level:
        return side(flow, wide, QStringLiteral("🎓"), Motion::toss);
    case Step::uni:
        return wide ? side(flow, wide, QStringLiteral("🏛️"), Motion::pulse) : nullptr;
    case Step::major:
        return wide ? side(flow, wide, QStringLiteral("🧭"), Motion::wobble) : nullptr;
    case Step::familiar:
        return scenes::swipeDeck(nullptr, flow.services().haptics, flow.services().clock, std::move(calls.swiped),
            std::move(calls.deckDone));
    case Step::tutor:
        return scenes::tutorDemo(nullptr);
    case Step::snap:
        return scenes::snapDemo(nullptr);
    case Step::record:
        return scenes::recordDemo(nullptr);
    case Step::study:
        return scenes::studyDemo(nullptr);
    case Step::plan:
        return scenes::planLab(
            nullptr, flow.services().haptics, flow.planItems(), flow.planLines(), std::move(calls.planDone));
    case Step::reviews:
        return scenes::reviews(nullptr);
    case Step::notify:
        return scenes::notifyDemo(nullptr, flow.displayName());
    }
    // The switch has no default, so a compiler can warn when a new Step gets no case.
    return nullptr;
}

} // namespace

QWidget *StepView::makeScene()
{
    // A card landing or the plan ending while this view slides out belongs to a step already left.
    QWidget *scene = sceneOf(m_flow, m_step, m_wide,
        { .swiped =
                [this](int card, bool yes) {
                    if (m_flow.step() == m_step)
                        m_flow.swipe(card, yes);
                },
            .deckDone =
                [this] {
                    if (m_flow.step() == m_step)
                        m_flow.deckDone();
                },
            .planDone = [this] { m_flow.planDone(); } });
    // Null unless the scene is the profile card; refresh() then has no card to update.
    m_profile = qobject_cast<ProfileCard *>(scene);
    return scene;
}

void prepareStep(QWidget *parent, OnboardingFlow &flow, Step step, bool wide, double screenWidth)
{
    // Never shown: its clocks never run and nothing it calls back happens, it is gone before the
    // next frame. A render lays out a hidden widget first, so its scene has the size it will have.
    StepView coming(parent, flow, step, wide, screenWidth, {});
    // The view takes the parent's present size, so the parent should already have the size the
    // step will be shown at.
    coming.setGeometry(parent->rect());
    QImage picture(coming.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so only what the widgets paint lands on
    // the transparent picture.
    coming.render(&picture, {}, {}, QWidget::DrawChildren);
    // The scene shows from its entrance's picture, taken once it is on screen: painted bare here.
    QWidget *scene = coming.scene();
    // isVisible() would be false here, as the view itself is not shown. isVisibleTo() is false
    // only for a scene hidden on its own account, like the badge on a very short screen.
    if (!scene || !scene->isVisibleTo(&coming) || scene->size().isEmpty())
        return;
    const QSize size = scene->size();
    // This second scene has no parent, so the pointer frees it. Its callbacks are lambdas that do
    // nothing, because calling an empty function would throw.
    std::unique_ptr<QWidget> bare(sceneOf(flow, step, wide, { [](int, bool) {}, [] {}, [] {} }));
    // No layout holds this one, so it is given the size that the layout gave the first.
    bare->resize(size);
    picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    bare->render(&picture, {}, {}, QWidget::DrawChildren);
}

// An option's position is its answer: the i that reaches onTap is the index in the table its label
// came from, and refresh() marks the same index as selected. Reordering a table therefore changes
// what a stored index means.
QWidget *StepView::makeOptions()
{
    QList<OptionGrid::Option> options;
    int columns = 1;
    bool compact = false;
    std::function<void(int)> onTap;
    switch (m_step) {
    case Step::hookQ:
        for (const HookAnswer &hook : kHooks)
            options.append({ QString::fromUtf8(hook.answer.emoji), _tr(QString::fromLatin1(hook.answer.key)) });
        onTap = [this](int i) { m_flow.pickHook(i); };
        break;
    case Step::level:
        for (const Answer &level : kLevels)
            options.append({ QString::fromUtf8(level.emoji), _tr(QString::fromLatin1(level.key)) });
        columns = m_wide ? 2 : 1;
        onTap = [this](int i) { m_flow.pickLevel(i); };
        break;
    // Stands for the major step, as makeBody calls this only for hookQ, level and major.
    default:
        for (const Major &major : kMajors)
            options.append({ QString::fromUtf8(major.answer.emoji), _tr(QString::fromLatin1(major.answer.key)) });
        columns = 2;
        compact = true;
        onTap = [this](int i) {
            // This answer needs a typed text first, so the tap goes to the owner's action and
            // picks nothing in the flow itself.
            if (i == kMajorOther)
                m_actions.askOtherMajor();
            else
                m_flow.pickMajor(i);
        };
        break;
    }
    m_options = new OptionGrid(nullptr, columns, options, compact, std::move(onTap));
    return m_options;
}

// Makes the body without a parent, or gives null when the step has none; build() then puts it into
// a layout or a scroll area. Parts that are needed again later are also kept in members.
QWidget *StepView::makeBody()
{
    using namespace style;
    switch (m_step) {
    case Step::name: {
        m_nameField = new kit::IvraField(nullptr,
            { .hint = _tr(QStringLiteral("name_h")),
                .prefixIcon = icons::round::kPerson,
                .onSubmitted = [this](const QString &) { m_actions.next(); } },
            kNameStyle);
        QLineEdit *edit = m_nameField->lineEdit();
        edit->setMaxLength(kNameMaxLength);
        // Set before textChanged is connected, so filling in the stored name does not write back
        // to the flow. The length limit is already in force: a stored name over 30 characters is
        // cut in the field, while the flow keeps it until the text is edited.
        edit->setText(m_flow.name());
        edit->setAccessibleName(_tr(QStringLiteral("name_h")));
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_flow.setName(text); });
        ui::focusOnOpen(edit);
        enter(m_nameField, 180, 400, 16, 400, ui::Curves::easeOutCubic);
        return m_nameField;
    }
    case Step::hookQ:
    case Step::level:
    case Step::major:
        return makeOptions();
    case Step::country:
        m_country
            = new CountryPicker(nullptr, m_flow.country(), [this](const QString &code) { m_flow.pickCountry(code); });
        return m_country;
    case Step::uni:
        // The country goes in only here, empty when none is chosen; refresh() passes on just the
        // university, so another country needs a new view.
        m_uni = new UniPicker(nullptr, m_flow.country().value_or(QString()), m_flow.uni(),
            [this](const University &uni) { m_flow.pickUni(uni); });
        return m_uni;
    case Step::tutor:
    case Step::snap:
    case Step::record:
    case Step::study: {
        static const QMap<Step, QList<int>> kFixes { { Step::tutor, { 1 } }, { Step::snap, { 2 } },
            { Step::record, { 0 } }, { Step::study, { 3, 4 } } };
        const QString text = m_flow.fixesText(kFixes.value(m_step));
        // With no text there is no chip, and the step is laid out as one without a body.
        if (text.isEmpty())
            return nullptr;
        m_fix = new Chip(nullptr, Chip::Kind::Fix, text);
        return m_fix;
    }
    case Step::reviews: {
        auto *rate
            = kit::sheets::styledLabel(_tr(QStringLiteral("rev_rate")), typeface(14, 600, alpha(Qt::white, 0.75)));
        // AlignLeading follows the layout direction, so the label starts at the right edge in a
        // right-to-left interface.
        rate->setAlignment(m_wide ? Qt::AlignLeading : Qt::AlignHCenter);
        // A rise of 0 leaves only the fade, which begins after 900 ms.
        enter(rate, 900, 500, 0, 500, ui::Curves::easeOutCubic);
        return rate;
    }
    default:
        return nullptr;
    }
}

QWidget *StepView::makeTexts()
{
    using namespace style;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new kit::IvraKineticText(box, {}, typeface(28 * m_textScale, 800, Qt::white, 1.15), !m_wide);
    column->addWidget(m_title);
    // The box carries the gap above the subtitle, so hiding it removes both. At scale 1.15 the gap
    // is int(11.5) = 11.
    m_subtitleBox = new QWidget(box);
    auto *sub = new QVBoxLayout(m_subtitleBox);
    sub->setContentsMargins(0, int(10 * m_textScale), 0, 0);
    m_subtitle
        = kit::sheets::styledLabel({}, typeface(16 * m_textScale, 500, alpha(Qt::white, 0.8), 1.4), m_subtitleBox);
    m_subtitle->setAlignment(m_wide ? Qt::AlignLeading : Qt::AlignHCenter);
    sub->addWidget(m_subtitle);
    column->addWidget(m_subtitleBox);
    return box;
}

// All the parts are made first and placed afterwards, by the narrow branch, which returns early,
// or by the wide code below it. makeBody has to come before the placing, since scrolled() looks at
// the m_options it sets.
void StepView::build()
{
    QWidget *scene = makeScene();
    m_scene = scene;
    QWidget *texts = makeTexts();
    QWidget *body = makeBody();
    QWidget *kicker = nullptr;
    if (m_step == Step::hookA) {
        // With no answer stored, the reaction to the first one is shown.
        const HookAnswer &hook = kHooks[m_flow.hook().value_or(0)];
        kicker = new Chip(nullptr, Chip::Kind::Reaction, _tr(QString::fromLatin1(hook.reactionKey)),
            QString::fromUtf8(hook.reactionEmoji));
    }
    const bool hero = isHero();
    if (scene && hero) {
        auto *entrance = new ui::EntranceEffect(scene);
        // easeOutBack runs a little past its end value, so the scene grows slightly over full size
        // before it settles.
        entrance->fade(0, 1, { 500 }).scale(0.9, 1, { 650, ui::Curves::easeOutBack });
        entrance->start();
    }

    if (!m_wide) {
        auto *outer = new QHBoxLayout(this);
        constexpr QMargins margins(22, 0, 22, 0);
        outer->setContentsMargins(margins);
        // The margins lie under the glows the scene paints past itself.
        auto *inner = new QWidget(this);
        // On a 1000 px screen the margins leave 956; the column takes 640 of it and Qt centres it
        // in the rest.
        if (m_screenWidth >= 600)
            inner->setMaximumWidth(640);
        outer->addWidget(inner);
        auto *column = new QVBoxLayout(inner);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (kicker) {
            column->addSpacing(4);
            column->addWidget(kicker, 0, Qt::AlignHCenter);
            column->addSpacing(10);
        }
        const bool textsFirst = m_step == Step::familiar;
        if (textsFirst) {
            column->addSpacing(8);
            column->addWidget(texts);
            column->addSpacing(4);
        }
        if (scene && hero) {
            column->addSpacing(2);
            addHero(column, scene, *m_shadows, kDemoMaxWidth);
            column->addSpacing(14);
        } else if (scene) {
            // The badge gives way to the answers on short screens.
            const double screenHeight = ui::MediaQuery::of(this).size.height();
            // At scale 1.18 the badge is int(151.04) = 151 high, or 108 on a screen up to 600
            // high. At 500 or less it is hidden, and a hidden widget takes no room in the layout.
            scene->setFixedHeight(int((screenHeight > 600 ? 128 : 92) * m_textScale));
            scene->setVisible(screenHeight > 500);
            column->addWidget(scene);
        }
        if (!textsFirst)
            column->addWidget(texts);
        column->addSpacing(16);
        if (body) {
            // A hero's body keeps its own size under the scene. One that fills takes all the
            // height left; the rest go into a scroll area, so that answers which do not fit can
            // still be reached.
            if (hero) {
                column->addWidget(body, 0, Qt::AlignHCenter);
            } else if (fills()) {
                column->addWidget(body, 1);
            } else {
                auto *scroll = new kit::IvraScrollArea(inner);
                scroll->setContent(scrolled(body, 12));
                column->addWidget(scroll, 1);
            }
        }
        // A hero scene, or the body of another step, already takes up the spare height. With
        // neither, the empty stretch keeps the texts at the top.
        if (hero)
            column->addSpacing(8);
        else if (!body)
            column->addStretch(1);
        // No CtaBlock is made in this layout, so refreshTexts() finds no m_cta to update.
        return;
    }

    auto *outer = new QHBoxLayout(this);
    constexpr QMargins margins(48, 8, 48, 36);
    outer->setContentsMargins(margins);
    // The margins lie under the glows the scene and the main button paint past themselves.
    auto *row = new QWidget(this);
    row->setMaximumWidth(1240);
    outer->addWidget(row);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(56);
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    // With the equal stretch at the end, this centres the column vertically. A filling body has
    // stretch 4 and shares the height with the two as 1 : 4 : 1.
    left->addStretch(1);
    if (kicker) {
        left->addWidget(kicker, 0, Qt::AlignLeading);
        left->addSpacing(18);
    }
    left->addWidget(texts);
    left->addSpacing(26);
    if (body) {
        if (fills()) {
            left->addWidget(body, 4);
        } else if (hero) {
            left->addWidget(body, 0, Qt::AlignLeading);
        } else {
            auto *scroll = new kit::IvraScrollArea(row);
            scroll->setContent(scrolled(body, 0));
            // A fixed-height body (the name field) has no size hint: its height is its minimum.
            const int wanted = std::max(body->sizeHint().height(), body->minimumHeight());
            // A body that wants 200 gets at least 200; one that wants 600 gets at least 420 and
            // scrolls when there is no more room.
            scroll->setMinimumHeight(std::clamp(wanted, 0, 420));
            left->addWidget(scroll);
        }
        left->addSpacing(26);
    }
    m_cta = new CtaBlock(row, m_actions.next, m_actions.secondary);
    m_shadows->cast(m_cta->button());
    // At most kWideCtaWidth wide, at the start edge.
    m_cta->setMaximumWidth(kWideCtaWidth);
    auto *ctaRow = new QHBoxLayout;
    ctaRow->addWidget(m_cta, 1);
    // Takes the width beyond the cap; without it Qt would centre the capped block.
    ctaRow->addStretch(0);
    left->addLayout(ctaRow);
    left->addStretch(1);
    rowLayout->addLayout(left, 5);
    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    if (scene && hero) {
        addHero(right, scene, *m_shadows, kWideDemoMaxWidth);
    } else if (scene) {
        // The card keeps its own size in the middle of the column, where a hero would stretch.
        right->addWidget(scene, 0, Qt::AlignCenter);
    }
    // Shares the width 5 : 6 with the left column: at the full 1240 the gap of 56 leaves 1184,
    // about 538 and 646, as far as the contents allow.
    rowLayout->addLayout(right, 6);
}

QWidget *StepView::scrolled(QWidget *body, int bottom)
{
    auto *content = new kit::ShadowHolder;
    auto *padded = new QVBoxLayout(content);
    padded->setContentsMargins(0, 0, 0, bottom);
    padded->addWidget(body);
    // Keeps the body at the top when the scroll area is higher than it.
    padded->addStretch(1);
    // m_options is set only when the grid is the body, so it is the widget just added. Its shadows
    // go to the content and not to m_shadows, so they scroll along with the options.
    if (m_options)
        m_options->castShadowsOn(content->shadows());
    return content;
}

void StepView::refreshTexts()
{
    const StepTexts texts = stepTexts(m_flow, m_step);
    // Only a text that differs is set, so a refresh after an unrelated change does not restart the
    // entrances.
    if (m_title->text() != texts.title) {
        // The title is empty only before its first text, which comes without this entrance; later
        // ones fade in from 94 % of their size.
        const bool first = m_title->text().isEmpty();
        m_title->setText(texts.title);
        if (!first) {
            auto *entrance = new ui::EntranceEffect(m_title);
            entrance->fade(0, 1, { 350 }).scale(0.94, 1, { 350, ui::Curves::easeOutCubic });
            entrance->start();
        }
    }
    if (m_shownSubtitle != texts.subtitle) {
        m_shownSubtitle = texts.subtitle;
        m_subtitle->setText(texts.subtitle);
        m_subtitleBox->setVisible(!texts.subtitle.isEmpty());
        if (!texts.subtitle.isEmpty())
            enter(m_subtitle, 260, 450, 14, 450, ui::Curves::easeOutCubic);
    }
    // Passed on each time, since canContinue() and busy() can change while the texts stay the
    // same.
    if (m_cta)
        m_cta->setState({ texts.cta, m_flow.canContinue(), m_flow.busy(), texts.secondary });
}

void StepView::refresh()
{
    refreshTexts();
    if (m_options) {
        switch (m_step) {
        case Step::hookQ:
            m_options->setSelected(m_flow.hook());
            break;
        case Step::level:
            m_options->setSelected(m_flow.level());
            break;
        // The major step again, the only other one with options.
        default:
            m_options->setSelected(m_flow.major());
            // The typed major takes the place of the option's own label, which comes back when
            // that text is empty.
            m_options->setLabel(
                kMajorOther, m_flow.otherMajor().isEmpty() ? _tr(QStringLiteral("mj15")) : m_flow.otherMajor());
            break;
        }
    }
    if (m_country)
        m_country->setSelected(m_flow.country());
    if (m_uni)
        m_uni->setSelected(m_flow.uni());
    // Set anew from all the answers, so the card needs no word of which one changed.
    if (m_profile)
        m_profile->setProfile(profileOf(m_flow));
}

} // namespace ivra::onboarding
