/*
 * Registers a single test class whose one case always passes.
 */
#include "common/testregistry.h"
#include <QTest>
class SmokeTest : public QObject {
    Q_OBJECT
private slots:
    void runs() { QVERIFY(true); }
};
TV_REGISTER_TEST(SmokeTest)
#include "tst_smoke.moc"
