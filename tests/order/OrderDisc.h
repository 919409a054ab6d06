#pragma once
// The ordering screens on the project's sample disc: its pictures, sounds and genre index.

#include "platform/FormFont.h"
#include "support/Harness.h"
#include "app/automation/SyntheticInput.h"

#include "app/Screen.h"

#include <QFont>
#include <gtest/gtest.h>

namespace ombrix::test {
using namespace ombrix::input;

class OrderDisc : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(QStringLiteral(OMBRIX_SAMPLE_DISC "/db/index_j.txt")))
            << "no sample disc at " OMBRIX_SAMPLE_DISC;
        EnsureFormFont();
        h = std::make_unique<Harness>(disc);
        h->useDisc(QStringLiteral(OMBRIX_SAMPLE_DISC));
        h->shell->loadSoundWindow();
    }

    AppState& st() { return h->shell->state; }
    OrderState& order() { return h->shell->state.OrderState; }
    Window* top() { return h->shell->screens().topVisible(); }
    QString topName()
    {
        Window* w = top();
        return w ? w->screenName() : QString();
    }
    Window* load(ScreenId id) { return h->shell->screens().load(id); }
    QWidget* widget(const QString& name, int index = -1)
    {
        Control* c = top()->control(name, index);
        EXPECT_NE(c, nullptr) << name.toStdString() << " " << index;
        return c ? c->widget() : nullptr;
    }
    // Unloaded windows go once control is back in the event loop.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void click(const QString& name, int index = -1)
    {
        Click(widget(name, index));
        settle();
    }
    void press(const QString& name, int index = -1)
    {
        Press(widget(name, index));
        settle();
    }

    TestDisc disc; // the harness needs one; the sample disc stands in for it
    std::unique_ptr<Harness> h;
};

} // namespace ombrix::test
