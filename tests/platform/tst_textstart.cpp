// A box too narrow for its text shows the text's start once the officer
// has left it, however the focus passed through it (the application object
// watches every box).
#include "common/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>


namespace {

// A text far wider than the 90-pixel box, so only part of it can show at once and the cursor
// position decides which part that is.
const QString kLaw = QStringLiteral("中华人民共和国道路交通安全法实施条例及本省实施办法");

// before, the narrow box (a line edit or an editable list), after.
struct StartWindow {
    // Owns every box below as a child, so the boxes go when the window goes.
    QWidget window;
    QLineEdit *before = nullptr;
    QWidget *box = nullptr;
    // Same object as box when box is a line edit; for a list it is the list's own line edit, which
    // holds the text and the cursor.
    QLineEdit *edit = nullptr;   // the box's line edit
    QLineEdit *after = nullptr;

    // With list true the box is an editable combo box, otherwise a plain line edit; either way
    // before, box and after are created in that order, which gives the Tab order before, box,
    // after.
    explicit StartWindow(bool list)
    {
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        if (list) {
            auto *combo = new QComboBox(&window);
            combo->setEditable(true);
            combo->addItem(QString());
            box = combo;
            edit = combo->lineEdit();
        } else {
            edit = new QLineEdit(&window);
            box = edit;
        }
        // Fixed width keeps the box narrow whatever the layout offers, so the text never fits.
        box->setFixedWidth(90);
        after = new QLineEdit(&window);
        for (QWidget *w : {static_cast<QWidget *>(before), box, static_cast<QWidget *>(after)})
            layout->addWidget(w);
        edit->setText(kLaw);
        window.show();
        // Activating the window lets the focus changes and key clicks of the test reach its boxes.
        QApplication::setActiveWindow(&window);
    }
};

} // namespace

class TextStartTest : public QObject {
    Q_OBJECT
private slots:
    // leaving is how the focus leaves the box, typed adds a key press while in it, and start is
    // whether the cursor must end at 0; the five rows are made once for each kind of box.
    void leavingShowsTheStart_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("start");
        for (const bool list : {false, true}) {
            const QString kind = list ? QStringLiteral("list, ") : QStringLiteral("line edit, ");
            QTest::newRow(qPrintable(kind + "Tab")) << list << "Tab" << false << true;
            QTest::newRow(qPrintable(kind + "Shift+Tab")) << list << "Shift+Tab" << false << true;
            QTest::newRow(qPrintable(kind + "typed, Tab")) << list << "Tab" << true << true;
            QTest::newRow(qPrintable(kind + "mouse")) << list << "mouse" << false << true;
            // A message box over the window: the officer comes back to the caret.
            QTest::newRow(qPrintable(kind + "another window")) << list << "window" << true << false;
        }
    }
    void leavingShowsTheStart()
    {
        QFETCH(bool, list);
        QFETCH(QString, leaving);
        QFETCH(bool, typed);
        QFETCH(bool, start);
        StartWindow w(list);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QCOMPARE(w.edit->cursorPosition(), 0);   // as filled
        w.before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w.before, Qt::Key_Tab);
        QVERIFY(w.box->hasFocus());
        if (typed)
            QTest::keyClick(w.box, Qt::Key_A);
        // Read after any typing, so the later checks compare against what the box holds while the
        // focus is in it.
        const QString text = w.edit->text();
        QCOMPARE(w.edit->cursorPosition(), text.size());   // the tail shows while in it

        // Declared outside the branches so the other window stays open until the checks below run.
        QWidget other;
        if (leaving == QLatin1String("Tab")) {
            QTest::keyClick(w.box, Qt::Key_Tab);
            QVERIFY(w.after->hasFocus());
        } else if (leaving == QLatin1String("Shift+Tab")) {
            QTest::keyClick(w.box, Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY(w.before->hasFocus());
        } else if (leaving == QLatin1String("mouse")) {
            QTest::mouseClick(w.after, Qt::LeftButton);
            QVERIFY(w.after->hasFocus());
        } else {
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        // Leaving moves only the cursor, never the text.
        QCOMPARE(w.edit->text(), text);
        QCOMPARE(w.edit->cursorPosition(), start ? 0 : int(text.size()));
    }
};

TV_REGISTER_TEST(TextStartTest)
#include "tst_textstart.moc"
