#pragma once

#include "attachment.h"

#include <ui_kit/kit/pressable.h>

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace ivra::kit {
class SpinnerAnimation;
}

namespace ivra::whiteboard {

class WbIconButton;

// The round send button: brand and white when a question can go, pale otherwise.
class WbSendButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    WbSendButton(QWidget *parent, const QColor &brand);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QColor m_brand;
};

// The ask bar: a dark pill with the question field, the attach button and send.
class WbAskPill final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> send;
        std::function<void()> attach;
        std::function<void()> edited;
    };
    WbAskPill(QWidget *parent, const QColor &brand, Actions actions);

    // The hint for a file attached or not, and which buttons work now.
    void sync(bool isAr, bool fileAttached, bool canAttach, bool canSend);
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] WbIconButton *attachButton() const { return m_attach; }
    [[nodiscard]] WbSendButton *sendButton() const { return m_send; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_field;
    WbIconButton *m_attach;
    WbSendButton *m_send;
};

// The picture or file waiting to go with the next question: thumbnail, name, size or
// "Uploading…", and a spinner or the remove button.
class WbAttachmentChip final : public QWidget {
    Q_OBJECT
public:
    WbAttachmentChip(QWidget *parent, const QColor &brand, std::function<void()> onRemove);
    void sync(const WbAttachment &attachment, bool isAr);
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] QString detailText() const;
    [[nodiscard]] QWidget *removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brand;
    QPixmap m_thumb;
    uint m_fileIcon = 0;
    bool m_uploading = false;
    QLabel *m_name;
    QLabel *m_detail;
    QWidget *m_remove;
    kit::SpinnerAnimation *m_spin;
};

} // namespace ivra::whiteboard
