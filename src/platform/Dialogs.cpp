/*
 * Turns a message request into a modal QMessageBox and its button into a MessageAnswer. message()
 * gets the answer from runBox(), which blocks until the box closes, then emits answered before
 * returning, so directly connected listeners run ahead of the caller. The two name functions give
 * the enums a text form.
 */
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace ombrix {

QString iconName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Critical:
        return QStringLiteral("critical");
    case MessageIcon::Exclamation:
        return QStringLiteral("exclamation");
    case MessageIcon::Question:
        return QStringLiteral("question");
    }
    // Reached just for a value outside the enumerators.
    return QString();
}

QString answerName(MessageAnswer answer)
{
    return answer == MessageAnswer::Ok ? QStringLiteral("ok") : QStringLiteral("cancel");
}

MessageAnswer BoxDialogs::message(const QString& text, MessageIcon icon, bool okCancel)
{
    const MessageAnswer a = runBox(text, icon, okCancel);
    emit answered(text, icon, a);
    return a;
}

MessageAnswer BoxDialogs::runBox(const QString& text, MessageIcon icon, bool okCancel)
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("CD-ROM Ombrix"));
    box.setText(text);
    box.setIcon(icon == MessageIcon::Critical      ? QMessageBox::Critical
                : icon == MessageIcon::Exclamation ? QMessageBox::Warning
                                                   : QMessageBox::Question);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    if (okCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        // Escape or closing the window thus counts as Cancel.
        box.setEscapeButton(QMessageBox::Cancel);
        // The buttons of a Japanese system's boxes, whatever the desktop's language.
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // Both branches create an OK button, so this pointer is not null here.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.setObjectName(QStringLiteral("MessageBox"));
    // While the box is open, lastBoxArea() is empty rather than the previous box's place.
    setLastBoxArea(QRect());
    const int answer = box.exec();
    // Read after exec() so that a box the user moved gives its final place.
    setLastBoxArea(box.frameGeometry());
    return answer == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

} // namespace ombrix
