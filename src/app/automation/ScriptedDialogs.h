#pragma once

#include "platform/Dialogs.h"

#include <QPointer>
#include <deque>

#include <QMessageBox>

namespace ombrix {

// Message boxes under a script: OK-only boxes are answered OK at once; a question takes
// the answer the script gave beforehand ("answer ok" / "answer cancel"), or else stays open
// until the script answers it.
class ScriptedDialogs : public Dialogs {
    Q_OBJECT
public:
    using Dialogs::Dialogs;
    MessageAnswer message(const QString& text, MessageIcon icon, bool okCancel) override;

    // Answers the open question, or the next one.
    void answer(MessageAnswer a);
    QMessageBox* openBox() const { return box_; }

private:
    std::deque<MessageAnswer> queued_;
    QPointer<QMessageBox> box_;
};

} // namespace ombrix
