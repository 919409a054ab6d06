/*
 * Builds the HTML pieces of the site as strings: escaped text, the frame around a page, picture
 * tags and the style sheet. Escape is the base that Page and Image pass their plain-text arguments
 * through, while a page's body is taken as finished HTML. The class names and the main element
 * used in the markup are styled in StyleSheet, so markup and style have to change together. All
 * functions are stateless.
 */
#include "export/Html.h"

namespace ombrix::html {

QString Escape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is one character outside the 16-bit range, so both halves are copied
        // together and i moves past the second. It has to come before the next test, which drops
        // any surrogate, and by then that can only be an unpaired one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        if (c.isSurrogate())
            continue;
        const char16_t u = c.unicode();
        // Tab, line feed and carriage return survive; the other controls below 0x20, the range
        // 0x7f to 0x9f and the two noncharacters vanish without a replacement.
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || (u >= 0x7f && u < 0xa0) ||
            u == 0xfffe || u == 0xffff)
            continue;
        // Each character is looked at once, so a<b gives a&lt;b and the new ampersand is not
        // escaped again. Calling Escape on its own result would do that: &lt; would become
        // &amp;lt;.
        switch (u) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString Page(const QString& title, const QString& body)
{
    // The title is escaped here and fills both title and h1; body goes in unchanged, so its caller
    // must have escaped it. Passing both to one arg call replaces the markers in a single pass, so
    // a %2 inside a title stays text. The tabindex of -1 lets the skip link move the focus to main
    // without adding a tab stop.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
               "<title>%1</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n"
               "<body>\n<a class=\"skip\" href=\"#main\">本文へ移動</a>\n"
               "<header>\n<nav aria-label=\"サイト内の案内\">\n<ul>\n"
               "<li><a href=\"index.html\">トップ</a></li>\n"
               "<li><a href=\"genres.html\">ジャンル</a></li>\n"
               "<li><a href=\"keywords.html\">キーワード</a></li>\n"
               "<li><a href=\"users.html\">ユーザー別</a></li>\n"
               "<li><a href=\"demos.html\">デモ</a></li>\n"
               "<li><a href=\"quiz.html\">クイズ</a></li>\n"
               "<li><a href=\"narrations.html\">ナレーション</a></li>\n"
               "</ul>\n</nav>\n</header>\n"
               "<main id=\"main\" tabindex=\"-1\">\n<h1>%1</h1>\n%2</main>\n</body>\n</html>\n")
        .arg(Escape(title), body);
}

QString Image(const QString& src, int width, int height, const QString& alt, const QString& cls)
{
    // With an empty cls the last marker vanishes entirely; otherwise the fragment brings its own
    // leading space, as it follows the closing quote of alt directly. Width and height let a
    // browser reserve the space before the picture has loaded.
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\"%5>")
        .arg(Escape(src))
        .arg(width)
        .arg(height)
        .arg(Escape(alt))
        .arg(cls.isEmpty() ? QString() : QStringLiteral(" class=\"%1\"").arg(Escape(cls)));
}

// No arg call runs over this text, so 100% stays as written. The skip link is moved off screen
// instead of hidden, because a hidden element could not take the focus; pre-wrap keeps the line
// breaks and runs of spaces of the disc's texts.
QString StyleSheet()
{
    // The disc's texts put 0x5C before amounts for the yen sign, as the Japanese fonts of
    // its time drew it: the same fonts come first here.
    return QStringLiteral(
        "html { font-family: \"IPAPGothic\", \"IPA Pゴシック\", \"IPAGothic\", sans-serif;"
        " line-height: 1.6; color: #1a1a1a; background: #fff; }\n"
        "body { margin: 0 auto; max-width: 60rem; padding: 0 1rem 2rem; }\n"
        "a { color: #0b4fa8; }\n"
        "a:focus-visible, video:focus-visible, audio:focus-visible, main:focus-visible"
        " { outline: 3px solid #c05800; outline-offset: 2px; }\n"
        ".skip { position: absolute; left: -999px; }\n"
        ".skip:focus { left: 1rem; top: 1rem; background: #fff; padding: .5rem; }\n"
        "nav ul { list-style: none; display: flex; flex-wrap: wrap; gap: .25rem 1rem;"
        " padding: .5rem 0; margin: 0; border-bottom: 1px solid #888; }\n"
        "img, video { max-width: 100%; height: auto; }\n"
        "audio { max-width: 100%; }\n"
        ".titles { list-style: none; padding: 0; display: grid;"
        " grid-template-columns: repeat(auto-fill, minmax(10rem, 1fr)); gap: 1rem; }\n"
        ".titles li a { display: block; }\n"
        ".titles img { display: block; }\n"
        ".text { white-space: pre-wrap; overflow-wrap: anywhere; }\n"
        ".note { border-left: 4px solid #c05800; padding: .25rem .75rem; background: #fff4e5; }\n"
        "table { border-collapse: collapse; } td, th { border: 1px solid #888;"
        " padding: .25rem .5rem; text-align: left; }\n");
}

} // namespace ombrix::html
