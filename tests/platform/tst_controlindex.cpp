// The index of a window's controls by name answers as findChild does,
// while controls are added, removed, renamed and share names.
#include "common/testregistry.h"
#include "platform/controlarray.h"
#include "platform/controlindex.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>

using namespace tv;

namespace {

// window ─ pageA ─ frame ─ combo "Combo1", label "Label1"
//        │       ├ box "Text1(0)", label "Label1"
//        └ pageB ─ box "Text1(1)", label "Label1"
// ("Label1" is shared: findChild takes pageA's own before the frame's.)
struct IndexedWindow {
    QWidget window;
    QWidget *pageA = new QWidget(&window);
    QWidget *pageB = new QWidget(&window);
    QWidget *frame = new QWidget(pageA);

    IndexedWindow()
    {
        window.setObjectName(QStringLiteral("Window"));
        pageA->setObjectName(QStringLiteral("PageA"));
        pageB->setObjectName(QStringLiteral("PageB"));
        createArrayMember<QLineEdit>(pageA, QStringLiteral("Text1"), 0);
        createArrayMember<QLineEdit>(pageB, QStringLiteral("Text1"), 1);
        new QLabel(pageA);
        pageA->findChild<QLabel *>()->setObjectName(QStringLiteral("Label1"));
        (new QLabel(pageB))->setObjectName(QStringLiteral("Label1"));
        (new QComboBox(frame))->setObjectName(QStringLiteral("Combo1"));
        (new QLabel(frame))->setObjectName(QStringLiteral("Label1"));
        indexControlsOf(&window);
    }
};

const QStringList kNames = {
    QStringLiteral("Text1(0)"), QStringLiteral("Text1(1)"), QStringLiteral("Text1(2)"),
    QStringLiteral("Label1"),   QStringLiteral("Combo1"),   QStringLiteral("Combo2"),
    QStringLiteral("PageA"),    QStringLiteral("Absent"),
};

// Every name asked of every parent as every type, index against findChild.
// Inner parents first when asked: a search there meets a name taken again
// later.
QStringList differences(IndexedWindow &w, bool innerFirst)
{
    QStringList out;
    QList<QObject *> parents = {&w.window, w.pageA, w.pageB, w.frame};
    if (innerFirst)
        std::reverse(parents.begin(), parents.end());
    for (int round = 0; round < 2; ++round) { // the second round answers from the index
        for (QObject *parent : parents) {
            for (const QString &name : kNames) {
                const auto check = [&](const char *type, QObject *indexed, QObject *searched) {
                    if (indexed != searched)
                        out << QStringLiteral("%1 %2 under %3").arg(QLatin1String(type), name,
                                                                  parent->objectName());
                };
                check("QObject", findNamed<QObject>(parent, name), parent->findChild<QObject *>(name));
                check("QLineEdit", findNamed<QLineEdit>(parent, name),
                      parent->findChild<QLineEdit *>(name));
                check("QLabel", findNamed<QLabel>(parent, name), parent->findChild<QLabel *>(name));
                check("QComboBox", findNamed<QComboBox>(parent, name),
                      parent->findChild<QComboBox *>(name));
            }
        }
    }
    return out;
}

} // namespace

class ControlIndexTest : public QObject {
    Q_OBJECT
private slots:
    void answersAsFindChild_data();
    void answersAsFindChild();
    void droppedWithItsWindow();
};

void ControlIndexTest::answersAsFindChild_data()
{
    QTest::addColumn<std::function<void(IndexedWindow &)>>("change");
    using Change = std::function<void(IndexedWindow &)>;
    QTest::newRow("as built") << Change([](IndexedWindow &) {});
    QTest::newRow("box added later")
        << Change([](IndexedWindow &w) { createArrayMember<QLineEdit>(w.pageB, QStringLiteral("Text1"), 2); });
    QTest::newRow("box deleted") << Change([](IndexedWindow &w) {
        delete w.pageA->findChild<QLineEdit *>(QStringLiteral("Text1(0)"));
    });
    QTest::newRow("combo renamed") << Change([](IndexedWindow &w) {
        w.frame->findChild<QComboBox *>()->setObjectName(QStringLiteral("Combo2"));
    });
    QTest::newRow("frame moved to the other page") << Change([](IndexedWindow &w) { w.frame->setParent(w.pageB); });
    // Told apart once a search meets the second one; a window keeps its
    // names unique, so that is not the index's everyday case.
    QTest::newRow("box of a taken name added later") << Change([](IndexedWindow &w) {
        createArrayMember<QComboBox>(w.frame, QStringLiteral("Text1"), 1);
    });
    QTest::newRow("box replaced by a label of its name") << Change([](IndexedWindow &w) {
        delete w.pageA->findChild<QLineEdit *>(QStringLiteral("Text1(0)"));
        (new QLabel(w.pageB))->setObjectName(QStringLiteral("Text1(0)"));
    });
}

void ControlIndexTest::answersAsFindChild()
{
    QFETCH(std::function<void(IndexedWindow &)>, change);
    IndexedWindow w;
    // Asked once before the change, so the index is gathered and then stale.
    const QStringList asBuilt = differences(w, false);
    QVERIFY2(asBuilt.isEmpty(), qPrintable(asBuilt.join(QLatin1Char('\n'))));
    change(w);
    const QStringList diff = differences(w, true);
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
}

void ControlIndexTest::droppedWithItsWindow()
{
    QObject *box = nullptr;
    {
        IndexedWindow w;
        box = findNamed<QLineEdit>(&w.window, QStringLiteral("Text1(0)"));
        QVERIFY(box);
        QVERIFY(hasControlIndex(&w.window));
    }
    // A new window at the same address starts without the old index.
    IndexedWindow again;
    QVERIFY(hasControlIndex(&again.window));
    QVERIFY(findNamed<QLineEdit>(&again.window, QStringLiteral("Text1(0)"))
            == again.pageA->findChild<QLineEdit *>(QStringLiteral("Text1(0)")));
}

TV_REGISTER_TEST(ControlIndexTest)
#include "tst_controlindex.moc"
