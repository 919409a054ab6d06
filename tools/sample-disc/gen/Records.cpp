/*
 * Turns the titles into fixed-width byte records and writes them as index files and one data file.
 * A record starts as spaces, the put functions lay encoded values over it at the offsets of the
 * layout, and putBytes is the one place where they are checked for width and stored. titleRecord
 * reuses the front of indexRecord, so a change to the index fields before the price also changes
 * the data file. Records are joined without a separator, because the line end is part of the
 * record.
 */
#include "gen/Records.h"

#include "catalog/Cp932.h"
#include "catalog/RecordLayout.h"
#include "gen/Files.h"
#include "gen/Titles.h"

#include <QByteArray>

namespace ombrix::disc {

namespace {

namespace ix = layout::index;
namespace tt = layout::title;

QByteArray blankRecord(int length)
{
    // Spaces fill the record, so a field that nothing writes later reads as blank. The length
    // includes the closing CR LF and must therefore be at least 2.
    QByteArray record(length, ' ');
    record[length - 2] = '\r';
    record[length - 1] = '\n';
    return record;
}

void putBytes(QByteArray& record, layout::Field field, const QByteArray& bytes, int titleNo)
{
    // The limit counts encoded bytes, not characters: five full-width characters take 10 bytes in
    // CP932. A value that is too long is reported and left out whole, since storing it would run
    // into the next field.
    if (bytes.size() > field.width) {
        Fail(QStringLiteral("title %1: %2 bytes do not fit a field of %3")
                 .arg(titleNo)
                 .arg(bytes.size())
                 .arg(field.width));
        return;
    }
    // As many bytes are taken out as are put in, so the record keeps its length and later offsets
    // stay right.
    record.replace(field.offset, bytes.size(), bytes);
}

void putText(QByteArray& record, layout::Field field, const QString& text, int titleNo)
{
    putBytes(record, field, EncodeCp932(text), titleNo);
}

// Codes as the original data wrote them: zero-padded to the field width, or blank.
void putCode(QByteArray& record, layout::Field field, int value, int titleNo)
{
    // Zero and negative values leave the field blank. In a field of width 3, 7 becomes 007;
    // rightJustified does not cut a longer number, so putBytes then reports it.
    if (value > 0)
        putBytes(record, field, QByteArray::number(value).rightJustified(field.width, '0'),
                 titleNo);
}

void putPrice(QByteArray& record, layout::Field field, int price, int titleNo)
{
    putBytes(record, field, QByteArray::number(price).rightJustified(field.width, ' '), titleNo);
}

QByteArray indexRecord(const Title& t)
{
    QByteArray r = blankRecord(ix::RecordLength);
    putCode(r, ix::TitleNo, t.no, t.no);
    putCode(r, ix::GenreCode, t.genre, t.no);
    putCode(r, ix::KeywordCode1, t.keywords[0], t.no);
    putCode(r, ix::KeywordCode2, t.keywords[1], t.no);
    putCode(r, ix::KeywordCode3, t.keywords[2], t.no);
    // putCode would leave a quiz code of 0 blank, so the zeros are written directly.
    if (t.quiz == 0)
        putBytes(r, ix::QuizCode, "000", t.no);
    else
        putCode(r, ix::QuizCode, t.quiz, t.no);
    putText(r, ix::DemoKind, t.demoKind, t.no);
    putCode(r, ix::UserTypeCode, t.userType, t.no);
    putText(r, ix::LargePicture, t.largeField, t.no);
    putText(r, ix::SmallPicture, t.smallField, t.no);
    putText(r, ix::DemoName, t.demoName, t.no);
    QByteArray name = EncodeCp932(t.name);
    // The NUL byte and the text after it are part of the stored name. putBytes works by length, so
    // the NUL does not end the copy, but both texts and the NUL together must fit the field.
    if (!t.nameAfterNul.isEmpty())
        name += '\0' + EncodeCp932(t.nameAfterNul);
    putBytes(r, ix::TitleName, name, t.no);
    putPrice(r, ix::Price, t.price, t.no);
    return r;
}

QString fullWidthDigits(QString text)
{
    for (QChar& c : text) {
        // Digits are moved to the full-width block by value: 7 becomes U+FF17. Other characters
        // pass unchanged.
        if (c.isDigit())
            c = QChar(0xFF10 + c.digitValue());
    }
    return text;
}

QString pad(const Title& t, const QString& text)
{
    return t.paddedBlocks ? QStringLiteral("   ") + text + QStringLiteral("    ") : text;
}

QString genreSentence(int genre)
{
    switch (genre) {
    case 1:
        return QStringLiteral("家族みんなで遊べるゲームです。");
    case 2:
        return QStringLiteral("楽しみながら身につく学習ソフトです。");
    case 3:
        return QStringLiteral("毎日の趣味をもっと楽しくする実用ソフトです。");
    case 4:
        return QStringLiteral("美しい映像と音楽をじっくり味わえる作品です。");
    default:
        return QStringLiteral("仕事とくらしの事務をすっきり片づけるソフトです。");
    }
}

QByteArray titleRecord(const Title& t)
{
    QByteArray r = blankRecord(tt::RecordLength);
    // The first 144 bytes repeat the index record.
    const QByteArray head = indexRecord(t).left(ix::Price.offset);
    // The copied head stops before the price, which is written separately at the offset this
    // layout gives it.
    r.replace(0, head.size(), head);
    putPrice(r, tt::Price, t.price, t.no);

    auto block = [&](int n, const QString& text) { putText(r, tt::TextBlock(n), text, t.no); };
    block(1, QStringLiteral("（未使用）"));
    block(2, pad(t, QStringLiteral("「%1」は、%2").arg(t.name, genreSentence(t.genre))));
    block(3, QStringLiteral("マウスだけのかんたんな操作で、はじめての人もすぐに楽しめます。"));
    block(4,
          t.no % 3 == 0
              ? QString()
              : QStringLiteral("画面のあちこちにかくれた、しかけとおまけをさがしてみてください。"));
    block(5, pad(t, QStringLiteral("※画面は開発中のものです。")));

    block(6, pad(t, QStringLiteral("６６ＭＨｚ以上（１００ＭＨｚ以上推奨）")));
    block(7, QStringLiteral("８ＭＢ以上（１６ＭＢ以上推奨）"));
    block(8, QStringLiteral("６４０×４８０ドット　２５６色以上"));
    block(9, t.genre == 5 ? QString() : QStringLiteral("ＰＣＭ音源（１６ビット推奨）"));
    // The size runs from 5 to 24: title 27 gives 5 + 7 = 12.
    block(10, QStringLiteral("%1ＭＢ以上の空き容量").arg(QString::number(5 + t.no % 20)));
    block(11, QStringLiteral("倍速以上"));
    block(12, pad(t, QStringLiteral("日本語３２ビットＯＳ")));
    if (t.mic)
        putText(r, tt::MicRequired, QStringLiteral("要"), t.no);

    // In the first case block 13 stays blank and block 14 holds both company and department;
    // otherwise the two are split over the blocks.
    if (t.productionSecondOnly) {
        block(14, QStringLiteral("%1 第三制作室").arg(t.company));
    } else {
        block(13, pad(t, t.company));
        block(14, pad(t, QStringLiteral(" 開発部")));
    }
    block(15, QStringLiteral("(C)1996 %1").arg(t.company));
    if (t.jointCredit) {
        block(16, QStringLiteral("ヒナタ音響"));
        block(17, QStringLiteral(" ／ %1").arg(t.company));
    }
    block(18, t.blankPublisher ? QString(40, QLatin1Char(' '))
                               : QStringLiteral("株式会社オンブリクス出版"));
    block(19, QStringLiteral("（未使用）"));
    // The number is padded to four digits before it is widened, so title 12 goes from 0012 to
    // ００１２.
    block(21, QStringLiteral("%1 ユーザーサポート係　ＴＥＬ ０００－０００－%2")
                  .arg(t.company,
                       fullWidthDigits(QStringLiteral("%1").arg(t.no, 4, 10, QLatin1Char('0')))));
    return r;
}

void writeIndex(const QString& path, const QList<const Title*>& titles)
{
    QByteArray bytes;
    // The list decides which titles are in the file and in what order; the record of a title is
    // the same in any index.
    for (const Title* t : titles)
        bytes += indexRecord(*t);
    WriteFileBytes(path, bytes);
}

} // namespace

void WriteRecords(const QString& root)
{
    const QString db = root + QStringLiteral("/db/");
    writeIndex(db + QStringLiteral("index_j.txt"), GenreIndex());
    writeIndex(db + QStringLiteral("index_k.txt"), KeywordIndex());
    writeIndex(db + QStringLiteral("index_q.txt"), QuizIndex());
    writeIndex(db + QStringLiteral("index_d.txt"), DemoIndex());
    writeIndex(db + QStringLiteral("index_u.txt"), UserTypeIndex());

    QByteArray data;
    for (const Title& t : Titles())
        data += titleRecord(t);
    WriteFileBytes(db + QStringLiteral("dbdata.txt"), data);
}

} // namespace ombrix::disc
