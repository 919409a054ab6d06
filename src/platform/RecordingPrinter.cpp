/*
 * Collects accepted drawing steps in ops_ and measures text on a small image in memory. Steps are
 * taken only between begin and end, and they stay readable after end until the next successful
 * begin clears them.
 */
#include "platform/RecordingPrinter.h"

namespace ombrix {

RecordingPrinter::RecordingPrinter() : device_(8, 8, QImage::Format_ARGB32)
{
    // An image of the printer's resolution measures text as the printer does.
    const int dotsPerMeter = qRound(DotsPerInch / 0.0254);
    // 600 / 0.0254 rounds to 23622 dots per metre.
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

bool RecordingPrinter::begin(const QString& fontFamily)
{
    if (beginFails_)
        return false;
    family_ = fontFamily;
    metrics_ = PrintFontMetrics(fontFamily, &device_);
    ops_.clear();
    open_ = true;
    ++begun_;
    return true;
}

bool RecordingPrinter::draw(const PrintOp& op)
{
    if (!open_ || (refuse_ && refuse_(op)))
        return false;
    ops_.append(op);
    return true;
}

bool RecordingPrinter::end()
{
    if (!open_)
        return false;
    open_ = false;
    ++ended_;
    return true;
}

} // namespace ombrix
