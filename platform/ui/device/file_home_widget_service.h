#pragma once

#include "home_widget_service.h"

#include <core/app_group_storage.h>

#include <optional>

namespace ivra::ui {

// The desktop widget program watches the group's files in the shared data folder, so saving
// and reloading both go through AppGroupStorage.
class FileHomeWidgetService final : public HomeWidgetService {
public:
    QCoro::Task<Result<void>> setAppGroupId(QString groupId) override;
    QCoro::Task<Result<void>> saveWidgetData(QString key, QString value) override;
    QCoro::Task<Result<void>> updateWidget(QString kind) override;

private:
    [[nodiscard]] Result<AppGroupStorage *> storage();

    std::optional<AppGroupStorage> m_storage;
};

} // namespace ivra::ui
