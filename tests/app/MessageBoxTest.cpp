// The system's message boxes as a user sees them: Japanese buttons whatever the desktop's
// language, the system's title and text.
#include "support/TestDisc.h"

#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace ombrix {
namespace {

struct Seen {
    QString title, text;
    QStringList buttons;
    QRect area;     // where the box stood while it was up
    QRect reported; // where the dialogs say it stood, once answered
};

// Shows one box, reads it while it is up, and answers it with the button named `press`.
Seen ShowAndRead(bool okCancel, const QString& press)
{
    test::TestApp();
    Seen seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.area = box->frameGeometry();
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            if (b->text() == press)
                b->click();
        }
    });
    BoxDialogs dialogs;
    const MessageAnswer answer =
        dialogs.message(QStringLiteral("よろしいですか"), MessageIcon::Question, okCancel);
    EXPECT_EQ(answer, press == QStringLiteral("OK") ? MessageAnswer::Ok : MessageAnswer::Cancel);
    seen.reported = dialogs.lastBoxArea();
    return seen;
}

TEST(MessageBox, QuestionHasOkAndJapaneseCancel)
{
    const Seen seen = ShowAndRead(true, QStringLiteral("キャンセル"));
    EXPECT_EQ(seen.title, QStringLiteral("CD-ROM Ombrix"));
    EXPECT_EQ(seen.text, QStringLiteral("よろしいですか"));
    EXPECT_TRUE(seen.buttons.contains(QStringLiteral("OK"))) << seen.buttons.join(',').toStdString();
    EXPECT_TRUE(seen.buttons.contains(QStringLiteral("キャンセル")))
        << seen.buttons.join(',').toStdString();
    EXPECT_EQ(seen.buttons.size(), 2);
    // What the screen under it draws again once it has closed.
    EXPECT_FALSE(seen.area.isEmpty());
    EXPECT_EQ(seen.reported, seen.area);
}

TEST(MessageBox, NoticeHasOkAlone)
{
    const Seen seen = ShowAndRead(false, QStringLiteral("OK"));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
}

} // namespace
} // namespace ombrix
