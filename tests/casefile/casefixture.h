#pragma once
// A temporary database with the program's schema and seed rows (one margin
// row per document code), the margins loaded as start-up loads them, and
// helpers shared by the filing-document tests.
#include "common/fixture.h"
#include "data/database.h"
#include "platform/connection.h"
#include "platform/recordingpage.h"
#include "platform/recordset.h"
#include "shell/appstate.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace tvtest {

class CaseDatabase {
public:
    CaseDatabase()
    {
        tv::data::ensureDatabase(m_dir.filePath(QStringLiteral("woktsg.mdb")), seedFilePath());
        m_db.open(m_dir.filePath(QStringLiteral("woktsg.mdb")));
        reloadMargins();
    }
    ~CaseDatabase()
    {
        if (tv::MarginRecordset().isOpen())
            tv::MarginRecordset().close();
    }

    tv::Connection &db() { return m_db; }
    QString folder() const { return m_dir.path(); }

    // Sets a document's offsets (units of 10 twips) and reloads the margins.
    void setMargin(const QString &code, double left, double top)
    {
        m_db.execute(QStringLiteral("UPDATE dworqmb SET TXTZBJ=?, TXTSBJ=? WHERE km=?"), {left, top, code});
        reloadMargins();
    }
    void dropMargin(const QString &code)
    {
        m_db.execute(QStringLiteral("DELETE FROM dworqmb WHERE km=?"), {code});
        reloadMargins();
    }

private:
    void reloadMargins()
    {
        tv::Recordset &margins = tv::MarginRecordset();
        if (margins.isOpen())
            margins.close();
        margins.open(m_db, QStringLiteral("SELECT * From dworqmb"));
        margins.detach();
    }

    QTemporaryDir m_dir;
    tv::Connection m_db;
};

// A printed text as one comparable line: "family size bold @x,y text".
inline QString describe(const tv::PrintedText &t)
{
    return QStringLiteral("%1 %2%3 @%4,%5 %6")
        .arg(t.family)
        .arg(t.size)
        .arg(t.bold ? QStringLiteral("b") : QString())
        .arg(t.x)
        .arg(t.y)
        .arg(t.text);
}

inline QString describe(const tv::PrintedSegment &s)
{
    return QStringLiteral("%1,%2-%3,%4").arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2);
}

inline QStringList describeTexts(const tv::RecordedPage &page)
{
    QStringList out;
    for (const tv::PrintedText &t : page.texts)
        out << describe(t);
    return out;
}

inline QStringList describeSegments(const tv::RecordedPage &page)
{
    QStringList out;
    for (const tv::PrintedSegment &s : page.segments)
        out << describe(s);
    return out;
}

// The texts whose y lies in [yFrom, yTo), in print order.
inline QStringList textsBetween(const tv::RecordedPage &page, qreal yFrom, qreal yTo)
{
    QStringList out;
    for (const tv::PrintedText &t : page.texts)
        if (t.y >= yFrom && t.y < yTo)
            out << describe(t);
    return out;
}

// A run of n distinct-looking Chinese characters.
inline QString han(int n, int offset = 0)
{
    static const QString pool =
        QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥东南西北春夏秋冬金木水火土");
    QString s;
    for (int i = 0; i < n; ++i)
        s += pool.at((i + offset) % pool.size());
    return s;
}

} // namespace tvtest
