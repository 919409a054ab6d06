/*
 * Joins the text blocks of one title record under fixed headings to make the description page. The
 * description, requirements and price headings appear even when their fields are blank; the
 * credit, publisher and inquiry headings appear only with text to show.
 */
#include "catalog/TitleText.h"

#include "catalog/Amounts.h"

#include <cmath>
#include <utility>

namespace ombrix {
namespace {

const QString NL = QStringLiteral("\r\n");

QString text(const TitleRecord& record, int block)
{
    return record.text(layout::title::TextBlock(block));
}

QString trimmed(const TitleRecord& record, int block)
{
    return record.trimmed(layout::title::TextBlock(block));
}

} // namespace

QString BuildTitleText(const TitleRecord& record)
{
    namespace f = layout::title;

    QString page = QStringLiteral("＜解説＞") + NL;
    // Each block is trimmed before joining and nothing is put between them, so spaces at a block
    // boundary are lost.
    for (int block = 2; block <= 5; ++block)
        page += trimmed(record, block);
    page += NL;

    // Each requirement value keeps its leading spaces; the Trim before the next heading takes
    // its trailing ones.
    QString section =
        QStringLiteral("＜動作環境＞") + NL + QStringLiteral("●ＣＰＵ") + NL + text(record, 6);
    const std::pair<const char16_t*, int> requirements[] = {
        {u"●メモリ", 7},          {u"●グラフィックス", 8}, {u"●サウンド", 9},
        {u"●ハードディスク", 10}, {u"●ＣＤ－ＲＯＭ", 11},  {u"●ＯＳ", 12},
    };
    // TrimSpaces leaves line breaks alone, so a blank value still keeps its heading and is
    // followed by an empty line.
    for (const auto& [heading, block] : requirements)
        section = TrimSpaces(section) + NL + QString::fromUtf16(heading) + NL + text(record, block);
    section = TrimSpaces(section);
    // The field is not trimmed first, so the mark counts only as its first character.
    if (record.text(f::MicRequired).startsWith(u'要'))
        section += NL + QStringLiteral("●マイク") + NL + QStringLiteral("要") + NL;
    // After the microphone note the section already ends in a line break, so this one makes an
    // empty line before the price heading; without the note it only ends the last value's line.
    section = TrimSpaces(section) + NL + QStringLiteral("＜価格＞") + NL;
    section += PriceText(record.number(f::Price)) + NL;
    page += section;

    section.clear();
    // Only the first block is trimmed before joining, so leading spaces of the second survive as a
    // separator: "AB " and " CD" give "AB CD".
    QString s = TrimSpaces(trimmed(record, 13) + text(record, 14));
    if (!s.isEmpty())
        section = QStringLiteral("＜制作＞") + NL + s + NL;
    s = trimmed(record, 15);
    if (!s.isEmpty())
        section += QStringLiteral("＜著作＞") + NL + s + NL;
    s = TrimSpaces(trimmed(record, 16) + text(record, 17));
    if (!s.isEmpty())
        section += QStringLiteral("＜著作・制作＞") + NL + s + NL;
    page += section;

    s = trimmed(record, 18);
    if (!s.isEmpty())
        page += QStringLiteral("＜発行＞") + NL + s + NL;
    s = trimmed(record, 21);
    if (!s.isEmpty())
        page += QStringLiteral("＜お問い合わせ＞") + NL + s + NL;
    return page;
}

} // namespace ombrix
