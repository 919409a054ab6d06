/*
 * An unanswered question holds message() in a nested event loop, and answer(), called from within
 * that loop, ends it by clicking a button; with no box open, answers queue first in, first out.
 */
#include "app/automation/ScriptedDialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace ombrix {

MessageAnswer ScriptedDialogs::message(const QString& text, MessageIcon icon, bool okCancel)
{
    MessageAnswer a = MessageAnswer::Ok;
    setLastBoxArea(QRect());
    // An OK-only box leaves the queue alone, so an answer given early still waits for the next
    // question.
    if (okCancel && !queued_.empty()) {
        a = queued_.front();
        queued_.pop_front();
    } else if (okCancel) {
        QMessageBox box;
        box.setObjectName(QStringLiteral("MessageBox"));
        box.setWindowTitle(QStringLiteral("CD-ROM Ombrix"));
        box.setText(text);
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        // Set only while exec() runs, since answer() tells from it whether to click or to queue.
        box_ = &box;
        a = box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
        box_ = nullptr;
        setLastBoxArea(box.frameGeometry());
    }
    emit answered(text, icon, a);
    return a;
}

void ScriptedDialogs::answer(MessageAnswer a)
{
    if (box_) {
        box_->button(a == MessageAnswer::Ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        return;
    }
    queued_.push_back(a);
}

} // namespace ombrix
