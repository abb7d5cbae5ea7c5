/*
 * Turns the violation editor's boxes into wzxx rows and back. composeProcessingCode and
 * splitProcessingCode map article, clause and item to and from dm2. checkViolationForm checks and
 * trims the form in place before insertViolation or writeViolation stores it, and violationFormOf
 * reads an opened row back into texts. Numbers are stored through val and shown through
 * numberToText, and a Null column reads as empty text or "0". openViolation opens the Recordset
 * that writeViolation and violationFormOf work on.
 */
#include "maintenance/violationcodes.h"

#include "platform/blanks.h"
#include "platform/basic.h"
#include "platform/recordset.h"

namespace tv {

namespace {
// A box's numeric value written in decimal, as the old Str without its blank.
QString numberText(const QString &box)
{
    return numberToText(val(box)).trimmed();
}

QString textOf(const Recordset &row, const char *field)
{
    const QVariant v = row.value(QLatin1String(field));
    // A Null column gives an empty text instead of the text of a Null QVariant.
    return v.isNull() ? QString() : v.toString();
}

QString numberOf(const Recordset &row, const char *field)
{
    const QVariant v = row.value(QLatin1String(field));
    return v.isNull() ? QStringLiteral("0") : numberToText(v.toDouble()).trimmed();
}
} // namespace

std::optional<QString> composeProcessingCode(const QString &article, const QString &clause,
                                             const QString &item)
{
    // An empty article box has the value 0, so it gives no code either.
    if (val(article) < 1)
        return std::nullopt;
    // For example, article 38, clause 12 and item 0 give "38" + "2" + "0" = "3820"; only the last
    // digit of the clause and of the item is kept.
    return numberText(article) + numberText(clause).right(1) + numberText(item).right(1);
}

ProcessingParts splitProcessingCode(const QString &code)
{
    ProcessingParts parts;
    // Four characters are the least that leave the article at least two digits. For example,
    // "3821" splits into "38", "2" and "1".
    if (code.size() < 4)
        return parts;
    parts.article = code.left(code.size() - 2);
    parts.clause = code.mid(code.size() - 2, 1);
    parts.item = code.right(1);
    for (QString *p : {&parts.article, &parts.clause, &parts.item})
        if (val(*p) == 0)
            p->clear();
    return parts;
}

std::optional<ViolationRefusal> checkViolationForm(ViolationForm &form)
{
    // The checks run in the editor's order, and the first failure returns at once, leaving the
    // fields after it untrimmed.
    if (form.fg.isEmpty())
        return ViolationRefusal{QStringLiteral("请选择处罚应用的法规！"), ViolationField::Law};
    if (val(form.article) < 1)
        return ViolationRefusal{QStringLiteral("请输入处罚应用法规第几条！"), ViolationField::Article};
    form.wa = trimBlanks(form.wa);
    // The code is trimmed before its length is tested, so blanks around it do not count toward the
    // 4 characters.
    if (form.wa.size() < 4)
        return ViolationRefusal{QStringLiteral("请重新编辑《违法代码》！"), ViolationField::Code};
    form.dm2 = trimBlanks(form.dm2);
    if (form.dm2.size() < 3)
        return ViolationRefusal{QStringLiteral("请重新编辑《处理代码》！"), ViolationField::ProcessingCode};
    form.txt = trimBlanks(form.txt);
    if (form.txt.isEmpty())
        return ViolationRefusal{QStringLiteral("请输入具体的《违章行为》！"), ViolationField::Behaviour};
    for (QString *box : {&form.qq, &form.rw})
        if (box->isEmpty() || val(*box) == 0)
            *box = QStringLiteral("0");
    return std::nullopt;
}

const QList<NumberLimit> &violationNumberBoxes()
{
    // The list is built once, on the first call; each entry gives a box, its caption and its lower
    // and upper limit.
    static const QList<NumberLimit> boxes{
        {QStringLiteral("Text2(5)"), QStringLiteral("罚款金额"), 0, 999999},
        {QStringLiteral("Text2(6)"), QStringLiteral("扣分"), 0, 12},
        {QStringLiteral("Text3(3)"), QStringLiteral("条"), 0, 999},
        {QStringLiteral("Text3(4)"), QStringLiteral("款"), 0, 99},
        {QStringLiteral("Text3(0)"), QStringLiteral("项"), 0, 99},
    };
    return boxes;
}

bool fineIsZero(const ViolationForm &form)
{
    // The test is "below 1", so a fine of 0.5 also counts as zero.
    return val(form.qq) < 1;
}

bool violationCodeTaken(Connection &db, const QString &wa)
{
    // The comparison is exact text equality, so a code with other blanks or leading zeros is a
    // different code.
    return db.scalar(QStringLiteral("SELECT 1 FROM wzxx WHERE wa=?"), {wa}).isValid();
}

void insertViolation(Connection &db, const ViolationForm &form)
{
    db.execute(QStringLiteral("INSERT INTO wzxx (txt,wa,rw,qq,qtcf,dk,fg,dm2) VALUES (?,?,?,?,?,?,?,?)"),
               {form.txt, form.wa, val(form.rw), val(form.qq), form.qtcf, form.dk, form.fg, form.dm2});
}

bool openViolation(Recordset &row, Connection &db, qint32 id)
{
    // Closing first lets the same Recordset be reused for another id.
    if (row.isOpen())
        row.close();
    row.open(db, QStringLiteral("SELECT * From wzxx where id=?"), {id}, LockType::Optimistic);
    return !row.eof();
}

void writeViolation(Recordset &row, const ViolationForm &form)
{
    row.setValue(QStringLiteral("wa"), form.wa);
    row.setValue(QStringLiteral("dm2"), form.dm2);
    row.setValue(QStringLiteral("qq"), val(form.qq));
    row.setValue(QStringLiteral("rw"), val(form.rw));
    // An empty other penalty is stored as "无" here, which matches what violationFormOf gives for a
    // missing law.
    row.setValue(QStringLiteral("qtcf"), form.qtcf.isEmpty() ? QStringLiteral("无") : form.qtcf);
    row.setValue(QStringLiteral("txt"), form.txt);
    row.setValue(QStringLiteral("dk"), form.dk);
    row.setValue(QStringLiteral("fg"), form.fg);
    try {
        row.update();
    } catch (...) {
        // A failed update leaves no edit pending on the row, and the error still reaches the
        // caller.
        if (row.editMode() != EditMode::None)
            row.cancelUpdate();
        throw;
    }
    // The row is read back, so the recordset shows the values as they were stored.
    row.resync();
}

ViolationForm violationFormOf(const Recordset &row)
{
    ViolationForm f;
    f.wa = textOf(row, "wa");
    f.dm2 = textOf(row, "dm2");
    f.qq = numberOf(row, "qq");
    f.rw = numberOf(row, "rw");
    // A Null law shows as "无", not as an empty box.
    f.fg = row.isNull(QStringLiteral("fg")) ? QStringLiteral("无") : textOf(row, "fg");
    f.txt = textOf(row, "txt");
    f.dk = textOf(row, "dk");
    f.qtcf = textOf(row, "qtcf");
    return f;
}

void deleteViolation(Connection &db, qint32 id)
{
    db.execute(QStringLiteral("DELETE FROM wzxx WHERE id=?"), {id});
}

QStringList lawNames(Connection &db)
{
    Recordset rs;
    // Ordered by dm, so the names come in code order; a Null txt gives an empty name.
    rs.open(db, QStringLiteral("SELECT * From dworwabc order by dm"));
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << textOf(rs, "txt");
    return names;
}

} // namespace tv
