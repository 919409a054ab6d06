#pragma once

#include "app/EventLog.h"

#include <QJsonObject>

namespace ombrix {

class Shell;
struct AppState;
class Window;

// Every AppState and OrderState member under its own name: screen identities as screen
// names (null when none), tables as arrays (index tables as the decoded text of their valid
// slots), the card number masked to its last four characters.
QJsonObject StateJson(const AppState& state);

// The fields of a dump event: the top window, every loaded window, the top window's
// controls, the state.
EventFields DumpFields(Shell& shell, Window* top, const QString& topName);

} // namespace ombrix
