/*
 * Checks that moveWithoutReplacing and linkWithoutReplacing give a file its new name only where
 * that name is free, and that a failed move comes with a reason. Each case writes files into a
 * fresh QTemporaryDir, calls one function, then reads the target back and checks whether the
 * source is still there.
 */
#include "common/testregistry.h"
#include "platform/filemove.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tv;

namespace {
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QVERIFY returns only from this helper, so the calling test carries on and a failed write
    // shows up later as a wrong read-back.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A marker instead of an empty array means a missing target never compares equal to the empty
    // file of the taken case.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class FileMoveTest : public QObject {
    Q_OBJECT
private slots:
    // Both ways give the file its new name only where that name is free; an
    // existing file, even an empty one, is never replaced.
    void neverReplaces_data()
    {
        QTest::addColumn<bool>("byLink");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("rename, free") << false << false;
        QTest::newRow("rename, taken") << false << true;
        QTest::newRow("link, free") << true << false;
        QTest::newRow("link, taken") << true << true;
    }
    void neverReplaces()
    {
        QFETCH(bool, byLink);
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString from = dir.filePath(QStringLiteral("new.tmp"));
        // A target name outside ASCII checks that such names pass through both functions
        // unchanged.
        const QString to = dir.filePath(QStringLiteral("住所.mdb"));
        writeBytes(from, "ours");
        if (targetExists)
            writeBytes(to, QByteArray());
        const MoveResult result = byLink ? linkWithoutReplacing(from, to) : moveWithoutReplacing(from, to);
        QCOMPARE(result, targetExists ? MoveResult::TargetExists : MoveResult::Moved);
        QCOMPARE(readBytes(to), targetExists ? QByteArray() : QByteArray("ours"));
        // The source must remain exactly when the move was refused, so a refused move never loses
        // the new file.
        QCOMPARE(QFile::exists(from), targetExists);
    }

    void failureIsDescribed()
    {
        QTemporaryDir dir;
        QString why;
        // Moving a source that doesn't exist must return Failed and fill the optional reason text.
        QCOMPARE(moveWithoutReplacing(dir.filePath(QStringLiteral("none")), dir.filePath(QStringLiteral("x")), &why),
                 MoveResult::Failed);
        QVERIFY(!why.isEmpty());
    }
};

TV_REGISTER_TEST(FileMoveTest)
#include "tst_filemove.moc"
