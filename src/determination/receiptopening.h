#pragma once
// The service receipts of the determination and of the mediation agreement
// without a window: what the receipt panel shows when one of the openers
// (SSCommand73 0 and 4 on tab 人员, 3 on tab 伤亡) opens it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tv {

inline constexpr int kReceiptFieldCount = 14;
inline constexpr int kReceiptNumberPrefixField = 12;
inline constexpr int kReceiptNumberField = 13;

// The fourteen fields of a stored receipt ("$" before each); nothing when
// the text is empty or holds no "$". Fields missing at the end are empty;
// the last field takes the rest of the text.
std::optional<QStringList> parseReceipt(const QString &stored);

// What an opener knows of the case and the person served.
struct ReceiptContext {
    int opener = 0;                   // SSCommand73 index: 0, 3 or 4
    QString determinationNumber;      // Text41
    QDate today;
    QString unitName, subUnitName;
    QString recipient;                // the person served
    QString officer1, officer2;       // Combo1(135), Combo1(136)
    QString caseYear;                 // Textnd
    QString caseNumber;               // Textkg
    int position = 0;                 // 1-based party position, or casualty row + 1
};

struct ReceiptOpening {
    QString kind;            // DocKind: "zrrd" or "tjs"
    int base = 0;            // ReceiptBase: 5000 or 6000
    QStringList fields;      // fourteen
    bool canSave = false;    // 保存
    bool canPrint = false;   // 打印 and 附加
};

QString receiptKindOf(int opener);
int receiptBaseOf(int opener);

// The panel as an opener leaves it: the stored receipt when there is one,
// otherwise the proposed defaults; with nobody to serve (a case without
// parties) empty boxes and only 退出.
ReceiptOpening openReceipt(const ReceiptContext &context, const std::optional<QString> &stored);

} // namespace tv
