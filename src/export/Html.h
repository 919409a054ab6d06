#pragma once

#include <QString>

namespace ombrix::html {

// Text from the disc as HTML text or an attribute value: & < > " ' escaped, and characters
// that HTML does not allow (controls other than tab and line breaks, unpaired surrogates)
// dropped.
QString Escape(const QString& text);

// A whole page: lang="ja", the viewport for phones, the style sheet, a link to skip to the
// content, the site's navigation, and body inside <main> under an <h1> of the title.
QString Page(const QString& title, const QString& body);

// The site's style sheet (style.css).
QString StyleSheet();

// <img> of a picture written into the site, with its size and its alternative text.
QString Image(const QString& src, int width, int height, const QString& alt,
              const QString& cls = QString());

} // namespace ombrix::html
