#pragma once

#include <QString>

#include <optional>

namespace ivra::base {

// The five labelled parts of a solving answer. A missing part is the empty text.
class IvraSolutionParts {
public:
    IvraSolutionParts() = default;
    IvraSolutionParts(QString content, QString title, QString subject, QString detailed, QString finalAnswer);

    // Never fails: an answer without any label is read as the problem text alone.
    [[nodiscard]] static IvraSolutionParts parse(const std::optional<QString> &text);

    [[nodiscard]] const QString &content() const { return m_content; }
    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const QString &subject() const { return m_subject; }
    [[nodiscard]] const QString &detailed() const { return m_detailed; }
    [[nodiscard]] const QString &finalAnswer() const { return m_finalAnswer; }

    friend bool operator==(const IvraSolutionParts &, const IvraSolutionParts &) = default;

private:
    QString m_content;
    QString m_title;
    QString m_subject;
    QString m_detailed;
    QString m_finalAnswer;
};

} // namespace ivra::base
