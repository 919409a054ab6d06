#pragma once

#include "catalog/Records.h"

#include <QString>

namespace ombrix {

// The description text of a title as the detail screen shows it: description, system
// requirements (with the microphone note when needed), price, then credits, publisher and
// inquiries when present. Lines end with CR LF, and so does the text.
QString BuildTitleText(const TitleRecord& record);

} // namespace ombrix
