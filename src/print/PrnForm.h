#pragma once

#include "app/Window.h"
#include "print/OutPut.h"
#include "print/PrintRun.h"

namespace ombrix {

// The print window: loading it prints the order form of the current order (the post or the
// fax form, as OrderState.PrintMode says) while it shows "印刷中．．．". The calling screen
// hides and unloads it when the load returns.
class PrnForm : public Window {
    Q_OBJECT
public:
    explicit PrnForm(Shell& shell);
    ~PrnForm() override;

    // Design size of the window in pixels, whatever the display's resolution.
    static constexpr qreal WidthPx = 262.4;
    static constexpr qreal HeightPx = 118.4;
    static inline const QString Caption = QStringLiteral("Ombrix");
    static inline const QString LabelText = QStringLiteral("    印刷中．．．");

    // Writes one text item of the form (see the free OutPut).
    void OutPut(qint16 Mode, OutputSurface& Objc, qint16 Xpos, qint16 Ypos, const QString& Txt,
                qint16 cr)
    {
        ombrix::OutPut(Mode, Objc, Xpos, Ypos, Txt, cr);
    }

    // How the last run ended.
    PrintOutcome outcome() const { return outcome_; }

protected:
    void loadRoutine() override;
    void placeControl(Control& c) override;

private:
    void prepareWindow();

    LabelHandle Label1; // "printing ..."

    PrintOutcome outcome_ = PrintOutcome::PrinterFailed;
};

} // namespace ombrix
