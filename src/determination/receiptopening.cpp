/*
 * Builds what the receipt panel shows for an opener. A stored receipt is parsed into its fourteen
 * fields; when there is none, the defaults come from ReceiptContext. Opener 0 gets kind zrrd and
 * base 5000, and every other opener gets tjs and 6000.
 */
#include "determination/receiptopening.h"

namespace tv {

std::optional<QStringList> parseReceipt(const QString &stored)
{
    const qsizetype first = stored.indexOf(u'$');
    if (first < 0)
        return std::nullopt;
    // Text before the first "$" is dropped. Parts beyond the number field are joined back into it
    // with "$". For example, "$a$b" gives a, b and twelve empty fields.
    QStringList parts = stored.mid(first + 1).split(u'$');
    QStringList fields;
    for (int i = 0; i < kReceiptNumberField && i < parts.size(); ++i)
        fields << parts.at(i);
    if (parts.size() > kReceiptNumberField)
        fields << parts.mid(kReceiptNumberField).join(u'$');
    while (fields.size() < kReceiptFieldCount)
        fields << QString();
    return fields;
}

QString receiptKindOf(int opener)
{
    return opener == 0 ? QStringLiteral("zrrd") : QStringLiteral("tjs");
}

int receiptBaseOf(int opener)
{
    return opener == 0 ? 5000 : 6000;
}

ReceiptOpening openReceipt(const ReceiptContext &c, const std::optional<QString> &stored)
{
    ReceiptOpening o;
    o.kind = receiptKindOf(c.opener);
    o.base = receiptBaseOf(c.opener);
    o.fields = QStringList(QList<QString>(kReceiptFieldCount));
    if (!stored)
        return o;   // nobody to serve
    // Stored text without any "$" still allows saving but not printing, and the defaults below are
    // shown instead.
    o.canSave = true;
    if (auto fields = parseReceipt(*stored)) {
        o.fields = *fields;
        o.canPrint = true;
        return o;
    }
    o.fields[0] = c.opener == 0
                      ? QStringLiteral("1、交通事故责任认定书  第") + c.determinationNumber
                            + QStringLiteral("号\r\n2、交通事故损害赔偿调解申请书")
                      : QStringLiteral("交通事故损害赔偿调解书  ");
    o.fields[1] = QStringLiteral("%1年%2月%3日").arg(c.today.year()).arg(c.today.month()).arg(c.today.day());
    o.fields[2] = c.unitName + c.subUnitName;
    o.fields[3] = QStringLiteral("直接送达");
    o.fields[4] = c.recipient;
    o.fields[10] = c.officer1 + QStringLiteral("、") + c.officer2;
    o.fields[kReceiptNumberPrefixField] = c.caseYear + c.caseNumber.right(5);
    // For example, opener 0 with position 2 proposes the number 5002.
    o.fields[kReceiptNumberField] = QString::number(o.base + c.position);
    return o;
}

} // namespace tv
