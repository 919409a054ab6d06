#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

namespace ombrix {

enum class MessageIcon { Critical, Exclamation, Question };
enum class MessageAnswer { Ok, Cancel };

QString iconName(MessageIcon icon);       // "critical", "exclamation", "question"
QString answerName(MessageAnswer answer); // "ok", "cancel"

// Message boxes: OK with an icon, or an OK/Cancel question.
class Dialogs : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Dialogs() override = default;

    // Shows the box and returns the user's answer; OK-only boxes always answer Ok.
    virtual MessageAnswer message(const QString& text, MessageIcon icon, bool okCancel) = 0;

    // Where the last box stood, in screen coordinates with its frame; empty when the last
    // message showed none.
    QRect lastBoxArea() const { return lastBoxArea_; }

signals:
    void answered(const QString& text, MessageIcon icon, MessageAnswer answer);

protected:
    void setLastBoxArea(const QRect& area) { lastBoxArea_ = area; }

private:
    QRect lastBoxArea_;
};

// QMessageBox, modal, on top of everything.
class BoxDialogs : public Dialogs {
    Q_OBJECT
public:
    using Dialogs::Dialogs;
    MessageAnswer message(const QString& text, MessageIcon icon, bool okCancel) override;

protected:
    // The box is built here so that subclasses can show it their own way.
    MessageAnswer runBox(const QString& text, MessageIcon icon, bool okCancel);
};

} // namespace ombrix
