/*
 * Holds the sample catalogue and answers the queries on it. The rows are turned into Title objects
 * once, on the first call of Titles(), and then a handful of titles are altered to cover special
 * cases. The index functions filter that one list and return pointers into it, in catalogue order;
 * the quiz and user-type lookups filter those indexes again. The pointers stay valid because the
 * list is constant after it is built. Titles() reads the company list, so it must not run before
 * this file's statics are initialised.
 */
#include "gen/Titles.h"

namespace ombrix::disc {

namespace {

// Chosen by title number modulo the list size: title 1 takes entry 1, title 10 takes entry 0.
// Adding or removing a company reassigns most titles.
const QStringList companies = {
    QStringLiteral("ポルカ電算"),     QStringLiteral("ミモザ工房"),
    QStringLiteral("クルミ堂ソフト"), QStringLiteral("ソラマメ企画"),
    QStringLiteral("ハッカ舎"),       QStringLiteral("トチノキ電子"),
    QStringLiteral("モクレン出版"),   QStringLiteral("ヒナゲシ・ラボ"),
    QStringLiteral("アザミ工芸舎"),   QStringLiteral("カモミール社"),
};

// no, name, genre, keywords, quiz, demo kind, demo name, user type, price
struct Row {
    // The rows below are filled by position, so the order of these fields must match their
    // columns.
    int no;
    const char* name;
    int genre;
    std::array<int, 3> keywords;
    int quiz;
    const char* demoKind;
    const char* demoName;
    int userType;
    int price;
};

// Keywords: 1 占い (no title), 2 ロボット (1), 3 音楽 (6), 4 動物 (7), 5 こども (13),
// 6 乗り物 (title 39 holds it twice), 7 宇宙, 8 料理, 9 ことば, 10 自然, 11 歴史, 12 くらし.
const Row rows[] = {
    {1, "ロボットパズル大作戦", 1, {2, 0, 0}, 5, "A", "robopuz", 0, 9800},
    {2, "星くずレーサー", 1, {7, 0, 0}, 3, "A", "hoshirc", 0, 9800},
    {3, "おばけ屋敷のなぞ", 1, {5, 0, 0}, -1, "I", "obake", 0, 10000},
    {4, "海底たんけん隊", 1, {0, 0, 0}, -1, "A", "kaitei", 0, 6800},
    {5, "ドラゴン城のひみつ", 1, {11, 0, 0}, -1, "a", "dragon", 0, 7800},
    {6, "にんじゃ修行道場", 1, {5, 0, 0}, -1, "", "", 0, 5800},
    {7, "ぷかぷか金魚すくい", 1, {4, 0, 0}, -1, "", "", 0, 3980},
    {8, "めいろ王国", 1, {5, 0, 0}, 0, "", "", 0, 4800},
    {9, "スペースコロニー建設記", 1, {7, 0, 0}, -1, "", "", 0, 12800},
    {10, "ちびっこ探偵団", 1, {5, 0, 0}, -1, "", "", 0, 5800},
    {11, "トランプ名人戦", 1, {0, 0, 0}, -1, "", "", 0, 2980},
    {12, "まほうのくにのぼうけんとふしぎなとしょかんのひみつ", 1, {5, 0, 0}, -1, "", "", 0, 6800},
    {13, "レトロ喫茶物語", 1, {3, 8, 0}, -1, "", "", 0, 7800},
    {14, "恐竜ワールド・サバイバル", 1, {4, 0, 0}, -1, "", "", 0, 8800},
    {15, "ちびカーグランプリ", 1, {6, 0, 0}, -1, "", "", 0, 5800},
    {16, "お城づくり名人", 1, {11, 5, 0}, -1, "", "", 0, 6800},
    {17, "カエルのジャンプ大会", 1, {4, 5, 0}, -1, "", "", 1, 3980},
    {18, "しりとり怪獣バトル", 1, {9, 5, 0}, -1, "", "", 0, 4800},
    {19, "宇宙ステーション物語", 1, {7, 0, 0}, 5, "A", "uchu", 0, 8800},
    {20, "ペンギン温泉", 1, {4, 0, 0}, -1, "", "", 2, 4800},
    {21, "からくり時計塔", 1, {11, 0, 0}, -1, "", "", 0, 5800},
    {22, "ねこねこ商店街", 1, {4, 0, 0}, -1, "", "", 2, 5800},
    {23, "すいすい水族館", 1, {4, 10, 0}, -1, "", "", 0, 6800},
    {24, "雪山レスキュー", 1, {10, 0, 0}, 3, "", "", 0, 7800},
    {25, "ひみつ基地をつくろう", 1, {5, 0, 0}, -1, "", "", 0, 4800},
    {26, "空とぶ郵便屋さん", 1, {6, 0, 0}, 3, "", "", 0, 5800},
    {27, "パズルの森", 1, {5, 0, 0}, 0, "", "", 0, 2980},
    {28, "ころころ卵の大冒険", 1, {0, 0, 0}, -1, "", "", 0, 4800},
    {29, "地底列車ゴーゴー", 1, {0, 0, 0}, -1, "", "", 0, 5800},
    {30, "おまつり屋台ゲーム", 1, {3, 8, 0}, -1, "", "", 2, 3980},
    {31, "ワンダーランド・サウンドスタジオ２", 1, {3, 0, 0}, 4, "", "", 0, 14800},
    {32, "とびだせ！ことば探検", 1, {9, 0, 0}, -1, "", "", 0, 6800},
    {33, "はじめてのえいご", 2, {9, 5, 0}, -1, "A", "eigo", 1, 9800},
    {34, "かんじマスター", 2, {9, 0, 0}, -1, "I", "kanji", 4, 7800},
    {35, "さんすうランド", 2, {5, 0, 0}, 1, "", "", 1, 6800},
    {36, "日本の歴史絵巻", 2, {11, 0, 0}, 1, "", "", 4, 8800},
    {37, "世界の国旗図鑑", 2, {0, 0, 0}, -1, "", "", 0, 0},
    {38, "きょうの料理帳", 3, {8, 12, 0}, -1, "A", "ryori", 2, 5800},
    {39, "にっぽん列車の旅", 3, {6, 10, 6}, -1, "I", "tabi", 0, 7800},
    {40, "家庭菜園入門", 3, {8, 10, 0}, 2, "", "", 0, 4800},
    {41, "星空かんさつガイド", 3, {7, 10, 0}, -1, "", "", 3, 9999},
    {42, "折り紙ひろば", 3, {5, 0, 0}, -2, "", "", 3, 3980},
    {43, "つり名人の手帖", 3, {10, 0, 0}, 2, "", "", 3, 5800},
    {44, "ピアノ教室ドレミ", 4, {3, 0, 0}, 4, "A", "piano", 0, 12800},
    {45, "空の映像詩", 4, {3, 10, 0}, -1, "V", "sora.avi", 0, 6800},
    {46, "海のいきもの映像館", 4, {4, 0, 0}, -1, "V", "UMI.AVI", 0, 7800},
    {47, "うたって！カラオケ広場", 4, {3, 0, 0}, -1, "", "", 0, 8800},
    {48, "かんたん家計簿", 5, {12, 0, 0}, -1, "", "", 4, 4800},
    {49, "はがき名人", 5, {9, 12, 0}, -1, "V", "hagaki.mpg", 4, 6800},
    {50, "スケジュール手帳", 5, {12, 0, 0}, -1, "", "", 4, 3980},
};

// Copies the plain columns, derives the rest from the title number, then applies the exceptions.
// The exceptions must come last, because the loop sets the same fields.
QList<Title> build()
{
    QList<Title> titles;
    for (const Row& row : rows) {
        Title t;
        t.no = row.no;
        // The literals are read as UTF-8.
        t.name = QString::fromUtf8(row.name);
        t.genre = row.genre;
        t.keywords = row.keywords;
        t.quiz = row.quiz;
        t.demoKind = QString::fromUtf8(row.demoKind);
        t.demoName = QString::fromUtf8(row.demoName);
        t.userType = row.userType;
        t.price = row.price;
        t.company = companies[row.no % companies.size()];
        // Padded to three digits: title 7 gets L007 here and S007 below.
        t.largeField = QStringLiteral("L%1").arg(row.no, 3, 10, QLatin1Char('0'));
        t.smallField = QStringLiteral("S%1").arg(row.no, 3, 10, QLatin1Char('0'));
        // True for titles 7, 14 and so on up to 49.
        t.jointCredit = row.no % 7 == 0;
        titles << t;
    }
    // Finds a title by position, so the rows must stay in number order, start at 1 and have no
    // gaps. A number outside the table is not caught here.
    auto at = [&titles](int no) -> Title& { return titles[no - 1]; };
    at(8).largeOnDisc = false;                    // large picture named but missing
    at(9).largeField.clear();                     // blank LargePicture
    at(46).smallOnDisc = false;                   // thumbnail missing: the placeholder stands in
    at(45).smallField = QStringLiteral("  S045"); // blanks around the name
    at(2).paddedBlocks = true;
    at(33).paddedBlocks = true;
    at(6).productionSecondOnly = true;
    at(10).blankPublisher = true;
    at(48).nameAfterNul = QStringLiteral("##");
    for (int no : {32, 33, 44, 47})
        at(no).mic = true;
    return titles;
}

// Keeps catalogue order. The results point into the shared list and are not owned by the caller.
QList<const Title*> where(bool (*keep)(const Title&))
{
    QList<const Title*> out;
    for (const Title& t : Titles()) {
        if (keep(t))
            out << &t;
    }
    return out;
}

} // namespace

const QList<Title>& Titles()
{
    // Built on first use and kept until the program ends; later calls return the same list.
    static const QList<Title> titles = build();
    return titles;
}

const Title* TitleByNo(int no)
{
    const auto& titles = Titles();
    // Numbers outside the list, such as 0 or 51, give null, so callers must check. The lookup
    // relies on the title numbers being contiguous from 1.
    return no >= 1 && no <= titles.size() ? &titles[no - 1] : nullptr;
}

const QStringList& GenreNames()
{
    // The empty first entry lets a genre number serve directly as the index. No row in the table
    // uses the last genre.
    static const QStringList names = {
        QString(),
        QStringLiteral("ゲーム"),
        QStringLiteral("学習"),
        QStringLiteral("趣味・実用"),
        QStringLiteral("音楽・映像"),
        QStringLiteral("ビジネス"),
        QStringLiteral("えほん"),
    };
    return names;
}

const QStringList& KeywordNames()
{
    // The position is the keyword number used in the rows, so entries can be added at the end but
    // not reordered.
    static const QStringList names = {
        QString(),
        QStringLiteral("占い"),
        QStringLiteral("ロボット"),
        QStringLiteral("音楽"),
        QStringLiteral("動物"),
        QStringLiteral("こども"),
        QStringLiteral("乗り物"),
        QStringLiteral("宇宙"),
        QStringLiteral("料理"),
        QStringLiteral("ことば"),
        QStringLiteral("自然"),
        QStringLiteral("歴史"),
        QStringLiteral("くらし"),
    };
    return names;
}

const QStringList& UserTypeNames()
{
    // Some names hold a line break, so a label may take two lines.
    static const QStringList names = {
        QString(),
        QStringLiteral("こどもの\nみなさん"),
        QStringLiteral("ファミリー"),
        QStringLiteral("趣味を\n楽しむ人"),
        QStringLiteral("おしごとに"),
    };
    return names;
}

QList<const Title*> GenreIndex()
{
    // The filter accepts each title, so this is the whole catalogue as pointers.
    return where([](const Title&) { return true; });
}

QList<const Title*> KeywordIndex()
{
    return where([](const Title&) { return true; });
}

QList<const Title*> QuizIndex()
{
    // Testing against -1 and not for a negative value keeps title 42, whose -2 means it is listed
    // with a blank code.
    return where([](const Title& t) { return t.quiz != -1; });
}

QList<const Title*> DemoIndex()
{
    return where([](const Title& t) {
        // The comparison is case-sensitive, so title 5 with its small a is left out, as are titles
        // without a demo kind.
        return t.demoKind == QLatin1String("A") || t.demoKind == QLatin1String("I") ||
               t.demoKind == QLatin1String("V");
    });
}

QList<const Title*> UserTypeIndex()
{
    // Type 0 marks a title that is not listed.
    return where([](const Title& t) { return t.userType != 0; });
}

QList<const Title*> QuizResult(int score)
{
    QList<const Title*> out;
    for (const Title* t : QuizIndex()) {
        // A blank code counts as score 0, so score 0 gives titles 8, 27 and 42. A score that no
        // title carries gives an empty list.
        if (t->quiz == score || (score == 0 && t->quiz == -2))
            out << t;
    }
    return out;
}

QList<const Title*> UserTypeTitles(int code)
{
    QList<const Title*> out;
    for (const Title* t : UserTypeIndex()) {
        // Code 1 gives titles 17, 33 and 35. Code 0 gives nothing, because the index has already
        // dropped those titles.
        if (t->userType == code)
            out << t;
    }
    return out;
}

} // namespace ombrix::disc
