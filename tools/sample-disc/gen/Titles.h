#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace ombrix::disc {

// One made-up title of the sample catalogue: what its index records and its title record
// hold. Names, makers and prices are invented.
struct Title {
    int no = 0; // record number in dbdata.txt, from 1
    QString name;
    QString nameAfterNul; // non-empty: the name field holds a NUL and then these characters
    int genre = 0;        // 1..6
    std::array<int, 3> keywords{}; // 0 = blank field
    int quiz = -1;      // -1 not in index_q.txt; -2 in it with a blank QuizCode (reads 0)
    QString demoKind;   // "", "A", "I", "V" or "a"
    QString demoName;   // DemoName field
    int userType = 0;   // 0 = not in index_u.txt
    QString largeField; // LargePicture field (may be blank)
    bool largeOnDisc = true;
    QString smallField; // SmallPicture field (may hold blanks around the name)
    bool smallOnDisc = true;
    int price = 0;
    QString company;
    bool mic = false;
    bool paddedBlocks = false;         // description, requirement and credit blocks padded
    bool productionSecondOnly = false; // TextBlock13 empty, TextBlock14 filled
    bool blankPublisher = false;       // TextBlock18 only spaces
    bool jointCredit = false;          // TextBlock16/17 filled
};

const QList<Title>& Titles();
const Title* TitleByNo(int no);

// Genre names 1..6, keyword names 1..12, kinds of user 1..4 (index 0 unused).
const QStringList& GenreNames();
const QStringList& KeywordNames();
const QStringList& UserTypeNames();

// Titles of an index file in file order.
QList<const Title*> GenreIndex();    // index_j.txt: every title
QList<const Title*> KeywordIndex();  // index_k.txt: every title
QList<const Title*> QuizIndex();     // index_q.txt
QList<const Title*> DemoIndex();     // index_d.txt
QList<const Title*> UserTypeIndex(); // index_u.txt

// Titles that a quiz score or a kind of user selects, in file order.
QList<const Title*> QuizResult(int score);
QList<const Title*> UserTypeTitles(int code);

} // namespace ombrix::disc
