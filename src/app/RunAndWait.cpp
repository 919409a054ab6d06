/*
 * Runs an outside program through the shell's Processes, mirrors its id and exit status into
 * AppState, and reduces the outcome to carry on or stop.
 */
#include "app/RunAndWait.h"

#include "app/Shell.h"
#include "platform/Dialogs.h"
#include "platform/Processes.h"

namespace ombrix {

const QString CannotStartMessage =
    QStringLiteral("このプログラムはこのコンピュータでは起動できません。");

bool RunAndWait(Shell& shell, const QString& path, const RunAndWaitHooks& hooks)
{
    AppState& st = shell.state;
    quint32 status = 0;
    const Processes::Outcome r = shell.processes().runAndWait(
        path,
        [&st, &hooks](qint64 pid) {
            // Written before hooks.started runs, so the hook reads this program's id and running
            // mark, not an earlier launch's.
            st.LaunchedProcessId = static_cast<qint32>(pid);
            st.LaunchedProcess = pid;
            st.LaunchedExitStatus = AppState::StillRunning;
            if (hooks.started)
                hooks.started();
        },
        &status, hooks.within);
    if (r == Processes::Outcome::Started) {
        st.LaunchedExitStatus = status;
        return true;
    }
    // Returns without touching LaunchedExitStatus, which still reads StillRunning if the start
    // callback had run.
    if (r == Processes::Outcome::Abandoned)
        return false;
    shell.dialogs().message(CannotStartMessage, MessageIcon::Exclamation, false);
    return true;
}

} // namespace ombrix
