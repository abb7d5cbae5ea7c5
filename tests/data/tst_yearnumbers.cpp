// The numbering rule of every numbered column: stored numbers that are not
// well formed never steer the next number, full-width and long numbers are
// compared as the digits they show, a row never clashes with itself (by its
// id, not its name), and two connections never store one number twice.
#include "casefile/caseenv.h"
#include "casualties/vehiclestore.h"
#include "common/testregistry.h"
#include "data/yearnumbers.h"
#include "mediation/mediationstore.h"
#include "parties/partyrules.h"
#include "parties/partystore.h"
#include "platform/recordset.h"

#include <QTest>

using namespace tv;

Q_DECLARE_METATYPE(const tv::NumberSeries *)

namespace {

// Stores value in the series' column of a new row of a case of year;
// returns the row's key.
QVariant storeNumber(tvtest::CaseEnv &env, const NumberSeries &series, const QString &year,
                     const QString &value, const QString &name = QStringLiteral("甲"))
{
    static int serial = 0;
    const QString column = QLatin1String(series.column);
    QString caseNumber = year + QString::number(90000 + ++serial);
    if (column == QLatin1String("sgbh")) {
        env.addCase(value, {"textnd", year});
        return value;
    }
    if (QLatin1String(series.table) == QLatin1String("sgxxzb")) {
        env.addCase(caseNumber, {"textnd", year, column, value});
        return caseNumber;
    }
    env.addCase(caseNumber, {"textnd", year});
    env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, %1) VALUES (?,?,?)").arg(column),
                     {caseNumber, name, value});
    return env.db().lastInsertId();
}

const NumberSeries *const kAllSeries[] = {&kDecisionSeries,      &kApprovalSeries,    &kInspectionSeries,
                                          &kDeterminationSeries, &kTerminationSeries, &kCaseSeries};

// The number of year with serial in the series' form.
QString numberOf(const NumberSeries &s, const QString &year, const char *serial)
{
    return s.form == NumberForm::Serial ? QString::fromLatin1(serial) : year + QString::fromLatin1(serial);
}

QString fullWidth(const QString &digits)
{
    QString out;
    for (const QChar c : digits)
        out += QChar(0xFF10 + (c.unicode() - u'0'));
    return out;
}

} // namespace

class YearNumbersTest : public QObject {
    Q_OBJECT
private slots:
    // Per column: a year holding the serial 41 and malformed numbers; the
    // next number is 42 whatever sorts above it as text.
    void malformedNumbersNeverSteer_data()
    {
        QTest::addColumn<const NumberSeries *>("series");
        for (const NumberSeries *s : kAllSeries)
            QTest::newRow(s->column) << s;
    }
    void malformedNumbersNeverSteer()
    {
        QFETCH(const NumberSeries *, series);
        tvtest::CaseEnv env;
        const QString year = QStringLiteral("2027");
        for (const QString &stored : {numberOf(*series, year, "00041"), QStringLiteral("9"), QStringLiteral("abcde"),
                                      QStringLiteral("20279999999999999999"), year + QStringLiteral("123456"),
                                      QStringLiteral("123456")})
            storeNumber(env, *series, year, stored);
        QCOMPARE(allocateNumber(env.db(), *series, year, QVariant()).value_or(QString()),
                 numberOf(*series, year, "00042"));
        // Twice in a row (each stored) gives 42 and 43, never one number again.
        storeNumber(env, *series, year, numberOf(*series, year, "00042"));
        QCOMPARE(allocateNumber(env.db(), *series, year, QVariant()).value_or(QString()),
                 numberOf(*series, year, "00043"));
    }

    // A full-width number counts as the digits it shows: it is taken, and
    // the next number passes it.
    void fullWidthNumbersAreTaken_data() { malformedNumbersNeverSteer_data(); }
    void fullWidthNumbersAreTaken()
    {
        QFETCH(const NumberSeries *, series);
        tvtest::CaseEnv env;
        const QString year = QStringLiteral("2027");
        const QString second = numberOf(*series, year, "00002");
        storeNumber(env, *series, year, numberOf(*series, year, "00001"));
        storeNumber(env, *series, year, fullWidth(second));
        QVERIFY(numberTaken(env.db(), *series, year, second, QVariant()));
        QVERIFY(numberTaken(env.db(), *series, year, QStringLiteral(" ") + fullWidth(second), QVariant()));
        QCOMPARE(allocateNumber(env.db(), *series, year, QVariant()).value_or(QString()),
                 numberOf(*series, year, "00003"));
    }

    // White space around a stored number (old data, the space bar in
    // full-width mode, a line break) is no part of it: the number is taken
    // and counted.
    void whiteSpaceAroundStoredNumbers_data() { malformedNumbersNeverSteer_data(); }
    void whiteSpaceAroundStoredNumbers()
    {
        QFETCH(const NumberSeries *, series);
        tvtest::CaseEnv env;
        const QString year = QStringLiteral("2027");
        const char *serials[] = {"00001", "00002", "00003", "00004", "00005"};
        const QString around[][2] = {{"", "\u3000"}, {"", "\r\n"}, {"\t", " "}, {"\u3000", ""}, {"\n", "\r"}};
        for (int i = 0; i < 5; ++i)
            storeNumber(env, *series, year, around[i][0] + numberOf(*series, year, serials[i]) + around[i][1]);
        for (const char *serial : serials)
            QVERIFY2(numberTaken(env.db(), *series, year, numberOf(*series, year, serial), QVariant()), serial);
        QCOMPARE(highestSerial(env.db(), *series, year), 5);
        QCOMPARE(allocateNumber(env.db(), *series, year, QVariant()).value_or(QString()),
                 numberOf(*series, year, "00006"));
    }

    // A short serial of digits only, as an earlier version stored it ("9"),
    // is the serial it shows: 00009 is taken and the next number passes it.
    void shortSerialIsTheSerialItShows_data()
    {
        QTest::addColumn<const NumberSeries *>("series");
        QTest::newRow("kg2") << &kDecisionSeries;
        QTest::newRow("spbh") << &kApprovalSeries;
    }
    void shortSerialIsTheSerialItShows()
    {
        QFETCH(const NumberSeries *, series);
        tvtest::CaseEnv env;
        const QString year = QStringLiteral("2027");
        storeNumber(env, *series, year, QStringLiteral("00004"));
        storeNumber(env, *series, year, QStringLiteral("9"));
        storeNumber(env, *series, year, QStringLiteral(" 12 "));
        QVERIFY(numberTaken(env.db(), *series, year, QStringLiteral("00009"), QVariant()));
        QVERIFY(numberTaken(env.db(), *series, year, QStringLiteral("00012"), QVariant()));
        QVERIFY(!numberTaken(env.db(), *series, year, QStringLiteral("00010"), QVariant()));
        QCOMPARE(allocateNumber(env.db(), *series, year, QVariant()).value_or(QString()), QStringLiteral("00013"));
        // Another year's short number is not this year's.
        storeNumber(env, *series, QStringLiteral("2026"), QStringLiteral("20"));
        QCOMPARE(allocateNumber(env.db(), *series, year, QVariant()).value_or(QString()), QStringLiteral("00013"));
    }

    // Numbers of 19 digits and more are compared as text: equal ones clash,
    // ones that differ in the last digit do not.
    void longNumbersComparedAsText()
    {
        tvtest::CaseEnv env;
        const QString year = QStringLiteral("2027");
        storeNumber(env, kDeterminationSeries, year, QStringLiteral("12345678901234567890"));
        QVERIFY(numberTaken(env.db(), kDeterminationSeries, year, QStringLiteral("12345678901234567890"), QVariant()));
        QVERIFY(!numberTaken(env.db(), kDeterminationSeries, year, QStringLiteral("12345678901234567891"), QVariant()));
        QVERIFY(!numberTaken(env.db(), kDeterminationSeries, year, QStringLiteral("99999999999999999999"), QVariant()));
    }

    void usedUpYear_data() { malformedNumbersNeverSteer_data(); }
    void usedUpYear()
    {
        QFETCH(const NumberSeries *, series);
        tvtest::CaseEnv env;
        const QString year = QStringLiteral("2027");
        storeNumber(env, *series, year, numberOf(*series, year, "99999"));
        QVERIFY(!allocateNumber(env.db(), *series, year, QVariant()));
    }

    // A number typed with a later year (stored as it is, or with a blank
    // around it) beside this year's: the highest number up to this year is
    // this year's, so the later year never steers this year's proposals.
    void laterYearBesideThisYear_data()
    {
        QTest::addColumn<const NumberSeries *>("series");
        for (const NumberSeries *s : kAllSeries)
            if (s->form == NumberForm::YearSerial)
                QTest::newRow(s->column) << s;
    }
    void laterYearBesideThisYear()
    {
        QFETCH(const NumberSeries *, series);
        tvtest::CaseEnv env;
        const QString year = QStringLiteral("2027");
        for (const char *stored : {"202600090", "202700005", "202800001", " 202900003 "})
            storeNumber(env, *series, year, QString::fromLatin1(stored));
        QCOMPARE(highestNumber(env.db(), *series, year).toString(), QStringLiteral("202700005"));
        QCOMPARE(highestNumber(env.db(), *series, QStringLiteral("2026")).toString(), QStringLiteral("202600090"));
        QVERIFY(highestNumber(env.db(), *series, QStringLiteral("2025")).isNull());
        QCOMPARE(highestNumber(env.db(), *series).toString(), QStringLiteral("202900003"));
        QCOMPARE(allocateNumber(env.db(), *series, year, QVariant()).value_or(QString()), QStringLiteral("202700006"));
    }

    // Two parties of one name in one case: each is told apart by its id.
    void namesakesKeepTheirOwnNumbers()
    {
        tvtest::CaseEnv env;
        const QString caseNumber = QStringLiteral("202700001");
        env.addCase(caseNumber, {"textnd", "2027"});
        for (const char *number : {"202700005", ""})
            env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, jtfs, cljykg) VALUES (?,?,11,?)"),
                             {caseNumber, QStringLiteral("无名氏"), QString::fromLatin1(number)});
        Recordset parties;
        parties.open(env.db(), QStringLiteral("SELECT * FROM sgdsrb ORDER BY id"), {}, LockType::Optimistic);
        const QVariant holder = parties.value(QStringLiteral("id"));
        QVERIFY(!numberTaken(env.db(), kInspectionSeries, QString(), QStringLiteral("202700005"), holder));

        parties.moveNext();
        MotorInspection m;
        m.caseYear = QStringLiteral("2027");
        m.cljykg = QStringLiteral("202700005");
        QCOMPARE(saveMotorInspection(env.db(), parties, m), InspectionSaved::NumberTaken);
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM sgdsrb WHERE cljykg='202700005'")), 1);
        m.allocate = true;
        QCOMPARE(saveMotorInspection(env.db(), parties, m), InspectionSaved::Stored);
        QCOMPARE(m.cljykg, QStringLiteral("202700006"));
    }

    // Two program instances save at one moment: each allocates inside its
    // own transaction, so the second sees the first's number.
    void twoConnectionsNeverShareANumber()
    {
        tvtest::CaseEnv env;
        const QString caseNumber = QStringLiteral("202700001");
        env.addCase(caseNumber, {"textnd", "2027"});
        for (const char *name : {"甲", "乙"})
            env.db().execute(QStringLiteral("INSERT INTO sgdsrb (sgbh, xm, jtfs) VALUES (?,?,11)"),
                             {caseNumber, QString::fromUtf8(name)});
        Connection other;
        other.open(env.path);
        Recordset mine, theirs;
        mine.open(env.db(), QStringLiteral("SELECT * FROM sgdsrb WHERE xm='甲'"), {}, LockType::Optimistic);
        theirs.open(other, QStringLiteral("SELECT * FROM sgdsrb WHERE xm='乙'"), {}, LockType::Optimistic);

        // Inspection numbers: both ask for the next number.
        MotorInspection a, b;
        a.caseYear = b.caseYear = QStringLiteral("2027");
        a.allocate = b.allocate = true;
        QCOMPARE(saveMotorInspection(env.db(), mine, a), InspectionSaved::Stored);
        QCOMPARE(saveMotorInspection(other, theirs, b), InspectionSaved::Stored);
        QCOMPARE(a.cljykg, QStringLiteral("202700001"));
        QCOMPARE(b.cljykg, QStringLiteral("202700002"));

        // Decision numbers: both were proposed 00001 before either saved.
        NumberToStore d1{QStringLiteral("00001"), true}, d2{QStringLiteral("00001"), true};
        NumberToStore none1{kNoNumber, false}, none2{kNoNumber, false};
        QCOMPARE(saveProcessing(env.db(), mine, QStringLiteral("2027"), {}, d1, none1), ProcessingOutcome::Stored);
        QCOMPARE(saveProcessing(other, theirs, QStringLiteral("2027"), {}, d2, none2), ProcessingOutcome::Stored);
        QCOMPARE(d2.number, QStringLiteral("00002"));

        // While one holds its transaction, the other cannot slip in.
        env.db().beginTrans();
        MotorInspection c;
        c.caseYear = QStringLiteral("2027");
        c.allocate = true;
        bool refused = false;
        try {
            saveMotorInspection(other, theirs, c);
        } catch (const DbError &) {
            refused = true;
        }
        env.db().rollbackTrans();
        QVERIFY(refused);
        QCOMPARE(env.count(QStringLiteral("SELECT count(DISTINCT cljykg) FROM sgdsrb")), 2);
    }

    // A termination number typed in full-width digits that another case
    // holds in ASCII is refused.
    void terminationNumberTakenInAnyForm()
    {
        tvtest::CaseEnv env;
        env.addCase(QStringLiteral("202700001"), {"textnd", "2027", "tjzjkg", "202700007"});
        env.addCase(QStringLiteral("202700002"), {"textnd", "2027", "tjzjkg", "abcdefghi"});
        env.addCase(QStringLiteral("202700003"), {"textnd", "2027"});
        Recordset cases;
        cases.open(env.db(), QStringLiteral("SELECT * FROM sgxxzb WHERE sgbh='202700003'"), {}, LockType::Optimistic);
        TerminationEntry e;
        e.number = fullWidth(QStringLiteral("202700007"));
        e.date = QDate(2027, 3, 1);
        QVERIFY(isTerminationNumber(e.number));
        QCOMPARE(saveTermination(env.db(), cases, QStringLiteral("202700003"), e), TerminationResult::NumberTaken);
        QCOMPARE(highestTerminationOfYear(env.db(), QStringLiteral("202700001")).toString(), QStringLiteral("202700007"));
        QVERIFY(!isTerminationNumber(QStringLiteral("2027000071")));
    }
};

TV_REGISTER_TEST(YearNumbersTest)
#include "tst_yearnumbers.moc"
