/*
 * Clicks into one digit run of a date box the way a mouse would. It takes the box's inner line
 * edit, splits its text into runs of digits and works out the cursor position in the middle of the
 * chosen run. It then scans the line's vertical middle pixel by pixel for the x positions that put
 * the cursor there, and clicks at the centre of them.
 */
#include "common/dateparts.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace tvtest {

bool clickIntoDatePart(QDateTimeEdit *box, int part, bool doubleClick)
{
    auto *line = box->findChild<QLineEdit *>();
    static const QRegularExpression digitRuns(QStringLiteral("\\d+"));
    QList<QRegularExpressionMatch> runs;
    for (const QRegularExpressionMatch &run : digitRuns.globalMatch(line->text()))
        runs << run;
    if (part < 0 || part >= runs.size())
        return false;
    // The cursor position is the run start plus half its length, rounded up. A four-digit run at 5
    // gives 5 + 2 = 7, between its second and third digits. A one-digit run at 5 gives 6, after
    // the digit.
    const int inside = int(runs[part].capturedStart() + (runs[part].capturedLength() + 1) / 2);
    const int y = line->height() / 2;
    QList<int> xs;
    for (int x = 0; x < line->width(); ++x)
        if (line->cursorPositionAt(QPoint(x, y)) == inside)
            xs << x;
    if (xs.isEmpty())
        return false;
    // The middle of the matching pixels keeps the click away from either edge of that cursor
    // position.
    const QPoint at(xs[xs.size() / 2], y);
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, at);
    if (doubleClick) {
        // As a desktop sends it: the second press comes with the double
        // click, then its release.
        QTest::mouseDClick(line, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, at);
    }
    return true;
}

} // namespace tvtest
