/*
 * Adds IPAPGothic to Qt's substitutes for the form font, checking first so repeated calls add no
 * duplicate.
 */
#include "platform/FormFont.h"

#include <QFont>
#include <QStringList>

namespace ombrix {

void EnsureFormFont()
{
    const QString substitute = QStringLiteral("IPAPGothic");
    if (!QFont::substitutes(FormFontFamily).contains(substitute))
        QFont::insertSubstitution(FormFontFamily, substitute);
}

} // namespace ombrix
