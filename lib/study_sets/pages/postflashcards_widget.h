#pragma once

#include <shell/router/ff_parameters.h>
#include <shell/widgets/model.h>
#include <study_sets/study_services.h>

#include <QWidget>

namespace ivra::ui {
class Haptics;
}

namespace ivra::study {

class PostflashcardsWidget;

class PostflashcardsModel final : public shell::FlutterFlowModel<PostflashcardsWidget> { };

// The route "postflashcards": congratulations after a set, the points it is worth (50 a card,
// only shown, never written) and the number of cards, and the way back home.
class PostflashcardsWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr char kAnimationAsset[] = "assets/lottie/Animation_-_1739461871206.json";

    // haptics feels the home button's tap; nullptr: not felt.
    PostflashcardsWidget(QWidget *parent, int totalCards, ui::Haptics *haptics);
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, StudyServices services);

    [[nodiscard]] QString pointsLine() const;
    [[nodiscard]] QString cardsLine() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_totalCards;
    shell::ModelHandle<PostflashcardsModel> m_model;
};

} // namespace ivra::study
