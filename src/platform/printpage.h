#pragma once
// The printing page every printed document and report draws on: positions
// and sizes in twips (1/1440 inch, x to the right, y downwards), texts
// placed by the top-left corner of their line, widths and heights from the
// shared metric rule (textmetrics.h) so layout is the same on paper, in PDF
// files and in tests. One page object is one print job; the back ends are
// the system printer, PDF files and a recording page for tests. Get one from
// tv::openPrintJob (printjob.h).
#include <QString>
#include <stdexcept>

namespace tv {

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// A device that cannot begin, continue or finish a job. Thrown by the output
// calls and endDoc; the job is abandoned before it is thrown.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString &description);
    QString description() const;
};

// Common paper sizes, upright, in twips.
inline constexpr qreal kA4WidthTwips = 11906;
inline constexpr qreal kA4HeightTwips = 16838;

class PrintPage {
public:
    explicit PrintPage(const QString &jobName);
    virtual ~PrintPage();
    PrintPage(const PrintPage &) = delete;
    PrintPage &operator=(const PrintPage &) = delete;

    QString jobName() const;

    // Font of the texts printed from now on. The family is the name the
    // documents use ("宋体", "黑体", "仿宋_GB2312", "楷体_GB2312", "Arial", ...).
    // Defaults: "宋体", 9 points, not bold.
    void setFontName(const QString &family);
    QString fontName() const;
    void setFontSize(qreal points);
    qreal fontSize() const;
    void setFontBold(bool bold);
    bool fontBold() const;
    void setFont(const QString &family, qreal points, bool bold);

    // Current position in twips; starts at (0, 0) on every page.
    qreal currentX() const;
    qreal currentY() const;
    void setCurrentX(qreal x);
    void setCurrentY(qreal y);
    void setCurrentPosition(qreal x, qreal y);

    // Prints the text with the top-left corner of its first line at the
    // current position (or at x, y). A line break (CR LF, CR or LF) starts
    // the next line one line height lower at the same x. Afterwards the
    // current position is at the left edge (x = 0), just below the text.
    void printText(const QString &text);
    void printText(qreal x, qreal y, const QString &text);

    // Printed size in the current font, twips: the widest line, and one line
    // height per line (an empty text is one line high).
    qreal textWidth(const QString &text) const;
    qreal textHeight(const QString &text) const;

    // Pen width of line segments in printer pixels (default 1).
    void setDrawWidth(int pixels);
    int drawWidth() const;
    // One straight black segment; the current position moves to (x2, y2).
    void drawLine(qreal x1, qreal y1, qreal x2, qreal y2);

    // Paper, upright, in twips. Takes effect on the page not yet begun (set it
    // before the first output, or before the output after newPage).
    void setPaperSize(qreal widthTwips, qreal heightTwips);
    qreal paperWidth() const;
    qreal paperHeight() const;
    void setOrientation(PageOrientation orientation);
    PageOrientation orientation() const;
    // The page as oriented: a landscape page swaps paper width and height.
    qreal pageWidth() const;
    qreal pageHeight() const;

    // Page number within the job, 1 on the first page.
    int page() const;
    // Ends the current page; the next output goes on a new page. A newPage
    // followed by endDoc sends no empty page.
    void newPage();
    // Ends the job and sends its pages; a job without output sends nothing.
    // Output after endDoc or killDoc is ignored.
    void endDoc();
    // Abandons the job: nothing more is printed; a PDF file is removed.
    void killDoc();

    // True once the job has sent something to its device.
    bool isStarted() const;
    // True after endDoc or killDoc.
    bool isFinished() const;
    bool isKilled() const;

protected:
    // The back end's device work. Called in order: beginJob once (at the
    // first output, with the paper and orientation of the first page), then
    // texts and lines, newPage before the first output of each later page,
    // last endJob or abortJob. May throw PrintError.
    virtual void deviceBeginJob() = 0;
    virtual void deviceNewPage() = 0;
    // One line of text (no line breaks) in the current font, top-left at x, y.
    virtual void deviceText(qreal x, qreal y, const QString &line) = 0;
    virtual void deviceLine(qreal x1, qreal y1, qreal x2, qreal y2) = 0;
    virtual void deviceEndJob() = 0;
    virtual void deviceAbortJob() = 0;

    // Back ends call this from their destructor: a job still open when its
    // page goes away is abandoned, never left half sent.
    void abandonOpenJob() noexcept;

private:
    void ensurePage();
    void failed();

    QString m_jobName;
    QString m_fontName;
    qreal m_fontSize = 9;
    bool m_fontBold = false;
    qreal m_x = 0;
    qreal m_y = 0;
    int m_drawWidth = 1;
    qreal m_paperWidth = kA4WidthTwips;
    qreal m_paperHeight = kA4HeightTwips;
    PageOrientation m_orientation = PageOrientation::Portrait;
    int m_page = 1;
    int m_pendingBreaks = 0;
    bool m_started = false;
    bool m_finished = false;
    bool m_killed = false;
};

} // namespace tv
