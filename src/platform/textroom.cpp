/*
 * Measures the pixel width a line edit or combo box leaves for its text. It asks the widget's
 * style for the contents or edit-field rectangle, as the widget does for its own layout, and takes
 * off the text margins and the fixed side padding. fitToText and sizeToText use that room to widen
 * a box until a sample string fits at the box's font. longestEntry supplies the sample for a pick
 * list.
 */
#include "platform/textroom.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace tv {

namespace {

// QLineEdit keeps this many pixels free on each side of its text.
constexpr int kLineEditSideMargin = 2;

int lineEditRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // The frame width counts only when the edit draws a frame, as in the option the edit paints
    // with.
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditSideMargin;
}

int comboRoom(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // An editable combo also loses its line edit's padding and text margins; a non-editable one
    // gets the whole field.
    if (const QLineEdit *edit = combo->lineEdit())
        return field.width() - 2 * kLineEditSideMargin - edit->textMargins().left()
               - edit->textMargins().right();
    return field.width();
}

} // namespace

int textRoom(const QWidget *box)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return lineEditRoom(edit);
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return comboRoom(combo);
    return box->contentsRect().width();
}

void fitToText(QWidget *box, const QString &sample)
{
    const int needed = QFontMetrics(box->font()).horizontalAdvance(sample);
    // The frame and margins do not grow with the width, so what the box
    // lacks now is what it must gain.
    const int lacking = needed - textRoom(box);
    // A box 100 px wide with 80 px of room and a 95 px sample lacks 15, so its minimum becomes 116
    // (the extra 1 is a spare pixel); an existing larger minimum is kept.
    box->setMinimumWidth(qMax(box->minimumWidth(), box->width() + lacking + 1));
}

void sizeToText(QWidget *box, const QString &sample)
{
    fitToText(box, sample);
    // The width is fixed at that minimum, which can also narrow a box that was wider.
    box->setFixedWidth(box->minimumWidth());
}

QString longestEntry(const QComboBox *combo)
{
    QString longest;
    // Length is counted in UTF-16 units, not pixels, and on a tie the earlier entry wins.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).size() > longest.size())
            longest = combo->itemText(i);
    return longest;
}

} // namespace tv
