/*
 * Keeps the text in memory: text() returns what setText() last stored, or a null string before the
 * first call.
 */
#pragma once

#include "clipboard.h"

namespace ivra::ui {

class FakeClipboard final : public Clipboard {
public:
    void setText(const QString &text) override { m_text = text; }
    [[nodiscard]] QString text() const override { return m_text; }

private:
    QString m_text;
};

} // namespace ivra::ui
