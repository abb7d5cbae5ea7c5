// Number limits: one routine decides for every box whether a typed text is
// stored or refused with the message naming the box; the grid refuses a cell
// outside its range and keeps the old value; number boxes take only digits
// however the text arrives (key, context menu, drop).
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/connection.h"
#include "platform/datagrid.h"
#include "platform/digitbox.h"
#include "platform/numberlimits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

class NumberLimitsTest : public QObject {
    Q_OBJECT
private slots:
    void refusal_data();
    void refusal();
    void firstRefusedBoxOfTable();
    void gridCellKeepsOldValue();
    void contextMenuPaste_data();
    void contextMenuPaste();
    void drop_data();
    void drop();
};

void NumberLimitsTest::refusal_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("emptyAllowed");
    QTest::addColumn<QString>("typed");
    // accepted is true when numberRefusal returns no message; each row's range and emptiness flag
    // make one NumberLimit.
    QTest::addColumn<bool>("accepted");

    QTest::newRow("inside") << 0.0 << 12.0 << true << "7" << true;
    QTest::newRow("low edge") << 0.0 << 12.0 << true << "0" << true;
    QTest::newRow("high edge") << 0.0 << 12.0 << true << "12" << true;
    QTest::newRow("above") << 0.0 << 12.0 << true << "13" << false;
    QTest::newRow("below") << 0.0 << 12.0 << true << "-1" << false;
    // Both texts exceed the maximum 2147483647, the largest signed 32-bit value, so both must come
    // back refused.
    QTest::newRow("25 digits") << 0.0 << 2147483647.0 << true << "1234567890123456789012345" << false;
    QTest::newRow("one past a 32-bit column") << 0.0 << 2147483647.0 << true << "2147483648" << false;
    QTest::newRow("empty where allowed") << 0.0 << 12.0 << true << "" << true;
    QTest::newRow("empty where refused") << -500.0 << 500.0 << false << "" << false;
    QTest::newRow("blanks where refused") << -500.0 << 500.0 << false << "  " << false;
    QTest::newRow("negative edge") << -500.0 << 500.0 << false << "-500" << true;
    QTest::newRow("fraction inside") << -500.0 << 500.0 << false << "2.25" << true;
    QTest::newRow("fraction just above") << -500.0 << 500.0 << false << "500.1" << false;
    // numberRefusal is expected to read a leading number and judge only that, so "12abc" passes as
    // 12, while "abc" and a lone "-" give no number and are refused.
    QTest::newRow("leading number read") << 0.0 << 5000.0 << true << "12abc" << true;
    QTest::newRow("no number") << 0.0 << 5000.0 << true << "abc" << false;
    QTest::newRow("a sign alone") << 0.0 << 5000.0 << true << "-" << false;
    // An input method in full-width mode types the digits U+FF10..U+FF19.
    QTest::newRow("full-width digits") << 0.0 << 5000.0 << true << "９００" << true;
    QTest::newRow("full-width digits above") << 0.0 << 5000.0 << true << "５００１" << false;
    QTest::newRow("full-width minus below") << 0.0 << 5000.0 << true << "－２０" << false;
    // The leading U+3000 ideographic space is expected to be skipped and ２．２５ read as 2.25, inside
    // -500..500.
    QTest::newRow("full-width fraction") << -500.0 << 500.0 << false << "\u3000２．２５" << true;
}

void NumberLimitsTest::refusal()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(bool, emptyAllowed);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    const NumberLimit limit{QStringLiteral("Text1(3)"), QStringLiteral("扣分"), minimum, maximum,
                            emptyAllowed};
    // An empty optional means the text is accepted; otherwise it holds the message to show.
    const auto refusal = numberRefusal(limit, typed);
    QCOMPARE(!refusal.has_value(), accepted);
    if (refusal)
        QCOMPARE(*refusal, QStringLiteral("《扣分》必须是%1至%2之间的数字，请重新输入！")
                               .arg(qint64(minimum))
                               .arg(qint64(maximum)));
}

void NumberLimitsTest::firstRefusedBoxOfTable()
{
    // Each entry gives only four values, leaving emptyAllowed to the NumberLimit default.
    const QList<NumberLimit> table{
        {QStringLiteral("Text2(5)"), QStringLiteral("罚款金额"), 0, 999999},
        {QStringLiteral("Text2(6)"), QStringLiteral("扣分"), 0, 12},
    };
    QMap<QString, QString> texts{{QStringLiteral("Text2(5)"), QStringLiteral("200")},
                                 {QStringLiteral("Text2(6)"), QStringLiteral("99999999999")}};
    // The lambda captures texts by reference, so the change made to Text2(6) below is seen by the
    // second check.
    auto textOf = [&](const QString &box) { return texts.value(box); };
    // Text2(5) holds 200, inside 0..999999, so the first refusal found is Text2(6), whose
    // 99999999999 is above 12.
    auto refusal = checkNumberBoxes(table, textOf);
    QVERIFY(refusal);
    QCOMPARE(refusal->box, QStringLiteral("Text2(6)"));
    QCOMPARE(refusal->message, QStringLiteral("《扣分》必须是0至12之间的数字，请重新输入！"));
    texts[QStringLiteral("Text2(6)")] = QStringLiteral("12");
    QVERIFY(!checkNumberBoxes(table, textOf));
    // Box keys are expected to match without regard to case: text2(5) finds the Text2(5) entry,
    // while an absent key finds nothing.
    QVERIFY(findNumberLimit(table, QStringLiteral("text2(5)")));
    QVERIFY(!findNumberLimit(table, QStringLiteral("Text2(7)")));
}

void NumberLimitsTest::gridCellKeepsOldValue()
{
    QTemporaryDir dir;
    Connection db;
    db.open(dir.filePath(QStringLiteral("g.db")));
    db.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, txt1 TEXT, n DOUBLE)"));
    db.execute(QStringLiteral("INSERT INTO t (txt1, n) VALUES (?, ?)"), {QStringLiteral("名称"), 7.0});
    Recordset rs;
    // BatchOptimistic keeps edits pending in the recordset until a batch update, which lets
    // pendingChanges show whether a refused cell ever reached it.
    rs.open(db, QStringLiteral("SELECT txt1, n FROM t"), {}, LockType::BatchOptimistic);
    DataGrid grid;
    grid.setDataSource(&rs);
    // The list names TXT1 in capitals while the column is txt1, so the grid is expected to match
    // field names without regard to case.
    grid.setReadOnlyFields({QStringLiteral("TXT1")});
    grid.setFieldLimits({{QStringLiteral("n"), QStringLiteral("上边距"), -500, 500, false}});
    QStringList failures;
    // The QTRY checks below wait because the failure message may arrive after setData has
    // returned.
    connect(&grid, &DataGrid::editFailed, &grid, [&](const QString &m) { failures << m; });
    DataGridModel *model = grid.gridModel();
    const QModelIndex cell = model->index(0, 1);

    for (const QString &bad : {QStringLiteral(""), QStringLiteral("501"), QStringLiteral("1e30"),
                               QStringLiteral("5x")}) {
        // Each bad text must be refused with the shown value left at 7: empty because emptyAllowed
        // is false, 501 and 1e30 because they exceed 500, and 5x even though numberRefusal would
        // read a leading number.
        QVERIFY(!model->setData(cell, bad));
        QCOMPARE(grid.cellText(0, 1), QStringLiteral("7"));
        QTRY_COMPARE(failures.size(), 1);
        failures.clear();
    }
    // The editor committing the same text again while the message is due
    // gives one message.
    QVERIFY(!model->setData(cell, QStringLiteral("501")));
    QVERIFY(!model->setData(cell, QStringLiteral("501")));
    QTRY_COMPARE(failures.size(), 1);
    // A short wait lets any late second message arrive before the count is checked again.
    QTest::qWait(20);
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.first(), QStringLiteral("《上边距》必须是-500至500之间的数字，请重新输入！"));
    // No refused text reached the recordset, so nothing is pending.
    QCOMPARE(rs.pendingChanges(), 0);
    // Blanks around the number are trimmed, and -500 is accepted as the lower edge.
    QVERIFY(model->setData(cell, QStringLiteral(" -500 ")));
    QCOMPARE(rs.value(QStringLiteral("n")).toDouble(), -500.0);
    // Full-width digits are the number they show, stored as a number.
    QVERIFY(model->setData(cell, QStringLiteral("－１２．５")));
    QCOMPARE(rs.value(QStringLiteral("n")), QVariant(-12.5));

    const QModelIndex name = model->index(0, 0);
    // The column made read-only has no editable flag and refuses setData, leaving 名称 stored.
    QVERIFY(!(model->flags(name) & Qt::ItemIsEditable));
    QVERIFY(!model->setData(name, QStringLiteral("别的")));
    QCOMPARE(rs.value(QStringLiteral("txt1")).toString(), QStringLiteral("名称"));
}

void NumberLimitsTest::contextMenuPaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("refused");
    QTest::newRow("digits") << "0315" << false;
    QTest::newRow("digits with blanks around") << " 0315\n" << false;
    QTest::newRow("text") << "3月15" << true;
    // Blanks and a trailing newline around digits are stripped, while 3月15 mixes in other
    // characters and -5 carries a sign, so both are refused.
    QTest::newRow("a negative number") << "-5" << true;
}

// The menu's 粘贴 pastes digits; anything else is refused with a message.
void NumberLimitsTest::contextMenuPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, refused);
    QLineEdit edit;
    // The label 死亡 names the box in the message built by refusedPasteMessage.
    makeDigitsOnly(&edit, QStringLiteral("死亡"));
    edit.show();
    edit.setText(QStringLiteral("7"));
    edit.end(false); // the caret after the digit, as left by typing it
    QApplication::clipboard()->setText(clipboard);
    // If the text did not stick, a refusal could not be told from a lost paste, so the row is
    // skipped.
    if (QApplication::clipboard()->text() != clipboard)
        QSKIP("no clipboard on this platform");

    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&edit, &menuEvent);
    QMenu *menu = nullptr;
    // The context menu shows as a popup; the test waits until it becomes the active popup widget.
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QAction *paste = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QStringLiteral("粘贴")))
            paste = a;
    QVERIFY(paste);
    QVERIFY(paste->isEnabled());
    tvtest::MessageBoxAnswerer answers;
    // Only a refusal queues an OK answer for the message box; an accepted paste must show no box,
    // as the empty texts() list confirms.
    if (refused)
        answers.answer(QMessageBox::Ok);
    paste->trigger();
    menu->close();
    QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
    QCOMPARE(answers.texts(), refused ? QStringList{refusedPasteMessage(QStringLiteral("死亡"), clipboard)} : QStringList());
    // Accepted digits go in at the caret after 7, giving 70315; a refusal leaves 7.
    QCOMPARE(edit.text(), refused ? QStringLiteral("7") : QStringLiteral("70315"));
}

void NumberLimitsTest::drop_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digits") << "42" << true;
    QTest::newRow("text") << "四十二" << false;
}

void NumberLimitsTest::drop()
{
    QFETCH(QString, dragged);
    QFETCH(bool, accepted);
    QLineEdit edit;
    // No label is given here; only the text after the drop is checked.
    makeDigitsOnly(&edit);
    edit.show();
    QMimeData data;
    data.setText(dragged);
    // The drag-enter comes first, as in a real drag, then the drop delivers the same mime data.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDropEvent dropped(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &dropped);
    // Digits are inserted into the empty box; a text with other characters leaves it empty.
    QCOMPARE(edit.text(), accepted ? dragged : QString());
}

TV_REGISTER_TEST(NumberLimitsTest)
#include "tst_numberlimits.moc"
