#pragma once

#include "recentsolution_copy_model.h"

#include <solve/api/solve_services.h>

#include <core/subscription.h>

#include <backend/records/ivra_problems_record.h>

#include <ui/navigation/route_aware.h>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace ivra::solve {

class IvraSolutionsView;

// The route "recentsolutionCopy": the student's 25 newest solved problems, newest first, with
// a search; a card opens its solution on "soltiionpage2Copy". The live list pauses while
// another page covers this one.
class RecentsolutionCopyWidget final : public QWidget, public ui::RouteAware {
    Q_OBJECT
public:
    // services are the scanner's, opened from the add button.
    explicit RecentsolutionCopyWidget(SolveServices services, QWidget *parent = nullptr);

    [[nodiscard]] IvraSolutionsView *view() const { return m_view; }
    [[nodiscard]] RecentsolutionCopyModel &model() const { return *m_model; }

    void didPush() override;
    void didPushNext() override;
    void didPopNext() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The list is rebuilt when the sheet closes.
    static QCoro::Task<> refreshAfter(QPointer<RecentsolutionCopyWidget> self, QCoro::Task<> sheet);
    void refresh();
    void open(int index);

    const Clock &m_clock; // ages the cards' dates
    shell::ModelHandle<RecentsolutionCopyModel> m_model;
    IvraSolutionsView *m_view;
    std::vector<backend::IvraProblemsRecord> m_records;
    Subscription m_routeSubscription;
};

} // namespace ivra::solve
