/*
 * Passes text straight to and from the system clipboard and keeps no copy, so text() also returns
 * what other programs put there.
 */
#pragma once

#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ivra::ui {

class DesktopClipboard final : public Clipboard {
public:
    void setText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
    [[nodiscard]] QString text() const override { return QGuiApplication::clipboard()->text(); }
};

} // namespace ivra::ui
