// The system's message boxes and the test helper that answers them.
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "platform/msgbox.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tv;

// Each slot queues answers on a MessageBoxAnswerer, then opens boxes through the platform calls.
// The test checks what the answerer saw and what each call returned.
class MsgBoxTest : public QObject {
    Q_OBJECT
private slots:
    void boxes_data();
    void boxes();
    void askYesNoAnswers_data();
    void askYesNoAnswers();
    void buttonsReadChinese_data();
    void buttonsReadChinese();
    void qtDialogsReadChinese();
    void severalBoxesInTurn();
    void unexpectedBoxIsClosedAndReported();
    void missingBoxIsReported();
    void missingButtonIsReported();
    void modalDialogOfAClass();
};

// Each row picks a call kind, the icon and buttons expected, the default passed in, the button to
// press, and the default the box must show.
void MsgBoxTest::boxes_data()
{
    // The kind column chooses which call opens the box in boxes(). For kinds 1 to 3 the icon and
    // buttons columns are only checked, not passed in.
    QTest::addColumn<int>("kind"); // 0 msgBox as given, 1 askYesNo, 2 warn, 3 inform
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("expectedDefault");

    QTest::newRow("question") << 1 << int(QMessageBox::Question)
                              << int(QMessageBox::Yes | QMessageBox::No) << 0
                              << int(QMessageBox::No) << int(QMessageBox::Yes);
    QTest::newRow("refusal") << 2 << int(QMessageBox::Warning) << int(QMessageBox::Ok) << 0
                             << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("notice") << 3 << int(QMessageBox::Information) << int(QMessageBox::Ok) << 0
                            << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    // A default of 0 leaves the choice to msgBox. With Yes, No and Cancel it picks Yes.
    QTest::newRow("yes/no/cancel defaults to yes")
        << 0 << int(QMessageBox::Question)
        << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << 0
        << int(QMessageBox::Cancel) << int(QMessageBox::Yes);
    QTest::newRow("given default")
        << 0 << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No)
        << int(QMessageBox::No) << int(QMessageBox::Yes) << int(QMessageBox::No);
}

// The answerer must see exactly one box with the given text, caption, icon, buttons and default.
// The call must return the pressed button.
void MsgBoxTest::boxes()
{
    QFETCH(int, kind);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, press);
    QFETCH(int, expectedDefault);

    const QString text = QStringLiteral("请首先保存立案信息！");
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::StandardButton(press));
    // warn and inform return nothing, so result is set to Ok for them by hand.
    QMessageBox::StandardButton result = QMessageBox::NoButton;
    switch (kind) {
    case 1: result = askYesNo(nullptr, text) ? QMessageBox::Yes : QMessageBox::No; break;
    case 2: warn(nullptr, text); result = QMessageBox::Ok; break;
    case 3: inform(nullptr, text); result = QMessageBox::Ok; break;
    default:
        result = msgBox(nullptr, text, QMessageBox::Icon(icon), QMessageBox::StandardButtons(buttons),
                        QMessageBox::StandardButton(defaultButton));
    }
    // allAnswered is false when a queued answer was never used. failure() then gives the reason.
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    QCOMPARE(a.seen().size(), 1);
    const tvtest::SeenMessageBox seen = a.last();
    QCOMPARE(seen.text, text);
    // Every box carries the same fixed caption, whichever call opened it.
    QCOMPARE(seen.caption, QStringLiteral("Tollvane"));
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(int(seen.buttons), buttons);
    // The default checked is the one on the box as shown, not the one passed in.
    QCOMPARE(int(seen.defaultButton), expectedDefault);
    // For askYesNo the bool is mapped back to Yes or No so it can be compared with the pressed
    // button.
    QCOMPARE(int(result), press);
}

void MsgBoxTest::askYesNoAnswers_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("expected");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

// askYesNo returns true only when Yes is pressed.
void MsgBoxTest::askYesNoAnswers()
{
    QFETCH(int, press);
    QFETCH(bool, expected);
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::StandardButton(press));
    QCOMPARE(askYesNo(nullptr, QStringLiteral("确实要删除吗？")), expected);
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
}

// Qt's standard buttons read as on the office's Chinese system.
void MsgBoxTest::buttonsReadChinese_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("texts"); // in the order Ok, Yes, No, Cancel of those present
    QTest::newRow("question") << int(QMessageBox::Yes | QMessageBox::No)
                              << QStringList{"是(&Y)", "否(&N)"};
    QTest::newRow("refusal") << int(QMessageBox::Ok) << QStringList{"确定"};
    QTest::newRow("yes/no/cancel") << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                   << QStringList{"是(&Y)", "否(&N)", "取消"};
    QTest::newRow("ok/cancel") << int(QMessageBox::Ok | QMessageBox::Cancel)
                               << QStringList{"确定", "取消"};
}

// The button texts are read off the box that was seen, in the fixed order Ok, Yes, No, Cancel, for
// the buttons present.
void MsgBoxTest::buttonsReadChinese()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, texts);
    const auto shown = QMessageBox::StandardButtons(buttons);
    tvtest::MessageBoxAnswerer a;
    // Every row shows either Ok or No, so the queued answer always has a button to press.
    a.answer(shown.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No);
    // The plain Yes/No pair goes through askYesNo, and every other set goes through msgBox with a
    // Question icon.
    if (shown == (QMessageBox::Yes | QMessageBox::No))
        askYesNo(nullptr, QStringLiteral("确实要删除吗？"));
    else
        msgBox(nullptr, QStringLiteral("确实要删除吗？"), QMessageBox::Question, shown);
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    const tvtest::SeenMessageBox seen = a.last();
    QStringList read;
    for (const auto b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (shown.testFlag(b))
            read << seen.buttonText(b);
    QCOMPARE(read, texts);
}

// Qt's own dialogs show Chinese Cancel buttons too.
void MsgBoxTest::qtDialogsReadChinese()
{
    // Returns an empty string when the dialog has no button box or no Cancel button, which fails
    // the comparison.
    const auto cancelText = [](QDialog &dialog) {
        auto *box = dialog.findChild<QDialogButtonBox *>();
        return box && box->button(QDialogButtonBox::Cancel)
                   ? box->button(QDialogButtonBox::Cancel)->text()
                   : QString();
    };
    QFileDialog file(nullptr, QStringLiteral("另存为"));
    // The non-native dialogs are used so that Qt's QDialogButtonBox exists and can be searched.
    file.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(cancelText(file), QStringLiteral("取消"));
    QFontDialog font;
    font.setOption(QFontDialog::DontUseNativeDialog);
    QCOMPARE(cancelText(font), QStringLiteral("取消"));
    QColorDialog colour;
    colour.setOption(QColorDialog::DontUseNativeDialog);
    QCOMPARE(cancelText(colour), QStringLiteral("取消"));
}

// Answers are used in the order they were queued. The Yes makes askYesNo true, which opens the
// second box.
void MsgBoxTest::severalBoxesInTurn()
{
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::Yes);
    a.answer(QMessageBox::Ok);
    if (askYesNo(nullptr, QStringLiteral("第一")))
        warn(nullptr, QStringLiteral("第二"));
    QVERIFY2(a.allAnswered(), qPrintable(a.failure()));
    QCOMPARE(a.texts(), (QStringList{"第一", "第二"}));
    QCOMPARE(a.seen().at(1).icon, QMessageBox::Warning);
}

// A box with no answer queued is closed anyway, so warn returns. It is recorded as not expected,
// and its text appears in failure().
void MsgBoxTest::unexpectedBoxIsClosedAndReported()
{
    tvtest::MessageBoxAnswerer a(50);
    // Without an answer queued, this box is closed by the answerer and not pressed, so the call
    // still returns.
    warn(nullptr, QStringLiteral("没有人回答"));
    QVERIFY(!a.allAnswered());
    QVERIFY(a.failure().contains(QStringLiteral("没有人回答")));
    QCOMPARE(a.seen().size(), 1);
    // The box is recorded even though no answer was queued for it.
    QVERIFY(!a.seen().first().expected);
}

// An answer queued for a box that never opens is reported, and failure() names the unused button.
void MsgBoxTest::missingBoxIsReported()
{
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::Yes);
    // waitAnswered(50) returns false when the queued Yes was not used within the wait.
    QVERIFY(!a.waitAnswered(50));
    QVERIFY(!a.allAnswered());
    QVERIFY(a.failure().contains(QStringLiteral("Yes")));
    QVERIFY(a.seen().isEmpty());
}

// Yes cannot be pressed on a box that has only Ok, so the answer stays unused and is reported.
void MsgBoxTest::missingButtonIsReported()
{
    tvtest::MessageBoxAnswerer a;
    a.answer(QMessageBox::Yes);
    warn(nullptr, QStringLiteral("只有确定"));
    QVERIFY(!a.allAnswered());
    QVERIFY(a.failure().contains(QStringLiteral("Yes")));
}

// A handler made with forClass acts on a modal dialog of that class and marks itself done once it
// has acted.
void MsgBoxTest::modalDialogOfAClass()
{
    // The handler sets the text and accepts, so getText returns that text with ok set to true.
    auto handler = tvtest::ModalWidgetHandler::forClass<QInputDialog>([](QInputDialog *d) {
        d->setTextValue(QStringLiteral("张三"));
        d->accept();
    });
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, QStringLiteral("Tollvane"),
                                               QStringLiteral("姓名"), QLineEdit::Normal,
                                               QString(), &ok);
    // done() becomes true only after the handler has run on a dialog.
    QVERIFY(handler->done());
    QVERIFY(ok);
    QCOMPARE(text, QStringLiteral("张三"));

    // A handler for another class leaves the dialog alone.
    auto other = tvtest::ModalWidgetHandler::forClass<QInputDialog>([](QInputDialog *) {});
    // A plain QDialog is not a QInputDialog, so the handler stays idle. The timer rejects the
    // dialog after 100 ms so that exec returns.
    QDialog plain;
    QTimer::singleShot(100, &plain, &QDialog::reject);
    plain.exec();
    QVERIFY(!other->done());
}

TV_REGISTER_TEST(MsgBoxTest)
#include "tst_msgbox.moc"
