// An automation script, read as the script runner reads its file.
#include "FuzzCheck.h"
#include "app/automation/Script.h"

using namespace ombrix;

namespace {

bool hasSpace(const QString& s)
{
    for (const QChar c : s)
        if (c.isSpace())
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(FUZZ_BYTES(data, size));
    const Script script = Script::parse(text);
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    int previous = 0;
    for (const ScriptCommand& c : script.commands) {
        // One command a line, in order, each naming its own line.
        FUZZ_CHECK(c.line > previous && c.line <= lines);
        previous = c.line;
        FUZZ_CHECK(!c.verb.isEmpty() && !hasSpace(c.verb));
        FUZZ_CHECK(!c.verb.startsWith(QLatin1Char('#')));
        FUZZ_CHECK(c.rest == c.rest.trimmed());
        for (const QString& arg : c.args)
            FUZZ_CHECK(!arg.isEmpty() && !hasSpace(arg));
        FUZZ_CHECK(c.args.isEmpty() == c.rest.isEmpty());
    }
    FUZZ_CHECK(qsizetype(script.commands.size()) <= lines);
    return 0;
}
