/*
 * Real font, colour and page-setup dialogs, plus the switch that lets another CommonDialogs stand
 * in. commonDialogs hands out the installed object when one is set, else a static real one.
 */
#include "grid/commondialogs.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrinter>

namespace tv {

namespace {
CommonDialogs *g_installed = nullptr;
} // namespace

FontChoice CommonDialogs::showFont(const FontChoice &initial, QWidget *parent)
{
    QFont f(initial.name);
    // A size of 0 or below opens the dialog at 9 points.
    f.setPointSizeF(initial.size > 0 ? initial.size : 9);
    f.setBold(initial.bold);
    f.setItalic(initial.italic);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, f, parent);
    if (!ok)
        return initial;
    // Only family, size, bold and italic come back; any other attribute picked in the dialog is
    // dropped.
    return {chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic()};
}

QColor CommonDialogs::showColor(const QColor &initial, QWidget *parent)
{
    const QColor c = QColorDialog::getColor(initial, parent);
    // An invalid colour means the dialog was cancelled, so the initial colour returns.
    return c.isValid() ? c : initial;
}

void CommonDialogs::showPrinterSetup(const QString &title, QWidget *parent)
{
    // One printer object for the run, so the page chosen here is the one the
    // printer keeps.
    static QPrinter printer;
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    dialog.exec();
}

CommonDialogs &commonDialogs()
{
    static CommonDialogs real;
    return g_installed ? *g_installed : real;
}

void setCommonDialogs(CommonDialogs *dialogs) { g_installed = dialogs; }

} // namespace tv
