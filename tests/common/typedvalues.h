#pragma once
// The values officers type into single-line boxes, ordinary and too long,
// and one check of a printed document against them: every value inside its
// box (no overlap, no rule or paper edge crossed), an ordinary value whole
// and without a question, a long one whole or asked for by its box.
#include "common/layoutcheck.h"
#include "common/msgboxhelper.h"
#include "platform/recordingpage.h"

#include <QList>
#include <QTest>
#include <QString>
#include <QStringList>
#include <functional>

namespace tvtest {

// One set of values, each as an officer could type it.
struct TypedValues {
    QString label;    // for the failure message
    QString name;     // a person's name
    QString name2;    // a second person's name (officers print in pairs)
    QString address;  // as on an identity card
    QString place;    // an accident place
    QString county;   // the office's county
    QString unit;     // a unit's name
    QString phone;
    QString idNumber;
    bool ordinary = true;
};

inline QList<TypedValues> typedValueSets()
{
    TypedValues minority;
    minority.label = QStringLiteral("minority name, autonomous county");
    minority.name = QStringLiteral("阿卜杜热合曼·买买提");
    minority.name2 = QStringLiteral("热依拉·阿不都");
    minority.address = QStringLiteral("河南省郑州市金水区文化路街道办事处建设路20号");
    minority.place = QStringLiteral("郑州市金水区文化路与农业路交叉口向北约一百五十米处建设银行门前");
    minority.county = QStringLiteral("威宁彝族回族苗族自治县");
    minority.unit = QStringLiteral("某某市公安局交通警察支队城关交通警察大队");
    minority.phone = QStringLiteral("13812345678，0371-62345678");
    minority.idNumber = QStringLiteral("41010519780211301X");

    TypedValues plain = minority;
    plain.label = QStringLiteral("plain name, short county");
    plain.name = QStringLiteral("欧阳建国");
    plain.name2 = QStringLiteral("李四");
    plain.place = QStringLiteral("中牟县城关镇东风路与人民路交叉口以北五十米处路东侧人行道旁");
    plain.county = QStringLiteral("中牟县");
    plain.phone = QStringLiteral("13812345678");

    TypedValues longer;
    longer.label = QStringLiteral("too long for any box");
    const QString tail = QStringLiteral("这是一段远远超出任何方框所能容纳的长度的文字用来检查提问");
    longer.name = minority.name + tail;
    longer.name2 = minority.name2 + tail;
    longer.address = minority.address + tail + tail;
    longer.place = minority.place + tail + tail;
    longer.county = minority.county + tail;
    longer.unit = minority.unit + tail + tail;
    longer.phone = minority.phone + QStringLiteral("，13912345678，13712345678，0371-66666666，0371-88888888");
    longer.idNumber = minority.idNumber + QStringLiteral("123456789012345678901234567890");
    longer.ordinary = false;
    return {minority, plain, longer};
}

// The data rows of a test over every value set: column "set", its index.
inline void addTypedValueRows(const QString &prefix = {})
{
    QTest::addColumn<int>("set");
    const QList<TypedValues> sets = typedValueSets();
    for (int s = 0; s < sets.size(); ++s)
        QTest::newRow(qPrintable(prefix + sets.at(s).label)) << s;
}

// What a print of one document showed: its jobs and its messages.
struct TypedPrint {
    QList<tv::RecordedJob> jobs;
    QStringList messages;
};

// Prints with a recorder, answering every question Yes.
inline TypedPrint printTyped(const std::function<void()> &print)
{
    tv::PrintRecorder recorder;
    TypedPrint out;
    {
        MessageBoxAnswerer answerer(500);
        for (int i = 0; i < 40; ++i)
            answerer.answer(QMessageBox::Yes);
        print();
        out.messages = answerer.texts();
    }
    out.jobs = recorder.jobs();
    return out;
}

// Empty when the print is legible and shows the values as their set
// demands: an ordinary value whole without a question, a long one whole
// or asked for. boxes names each value's box, as its question would.
inline QString typedFaults(const TypedPrint &print, const TypedValues &set,
                           const QList<std::pair<QString, QString>> &boxes)
{
    QStringList faults;
    if (print.jobs.isEmpty())
        return QStringLiteral("nothing printed");
    for (const tv::RecordedJob &job : print.jobs)
        if (const QString f = layoutFaults(job); !f.isEmpty())
            faults << f;
    for (const QString &m : print.messages)
        if (set.ordinary && m.contains(QStringLiteral("》太长，超出部分将不能打印，继续打印吗？")))
            faults << QStringLiteral("asked: ") + m;
    for (const auto &[box, value] : boxes) {
        const bool asked = print.messages.contains(
            QStringLiteral("《%1》太长，超出部分将不能打印，继续打印吗？").arg(box));
        bool whole = false;
        for (const tv::RecordedJob &job : print.jobs)
            whole = whole || missingText(job, value).isEmpty();
        if (!whole && !asked)
            faults << QStringLiteral("《%1》 not whole: %2").arg(box, value);
    }
    return faults.isEmpty() ? QString() : set.label + QStringLiteral(":\n") + faults.join(u'\n');
}

} // namespace tvtest
