#pragma once
// Multi-line texts are stored with CR LF between lines (the documents split
// them there, and files written by the office's other programs hold them
// so); Qt's plain text separates lines with LF. Every box that holds a
// stored text goes through these, so a text read and saved again keeps
// its line breaks exactly.
#include <QPlainTextEdit>
#include <QString>

class QWidget;

namespace tv {

// LF, CR LF and a lone CR each become CR LF.
QString storedLines(const QString &plainText);
// CR LF and a lone CR each become LF.
QString plainLines(const QString &storedText);

// The text of a box in its stored form: a line edit or a combo as it
// stands, a multi-line box with CR LF; empty for other widgets.
QString storedTextOf(const QWidget *box);
// Shows a stored text in a box of any of those kinds.
void setStoredText(QWidget *box, const QString &storedText);

// A multi-line text box whose text is read and written in the stored form.
// Tab and Shift+Tab move the focus on and back; Enter makes a line break.
class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineBox(QWidget *parent = nullptr);
    QString storedText() const;
    void setStoredText(const QString &storedText);
};

} // namespace tv
