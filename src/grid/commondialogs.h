#pragma once
// The common dialog the grid windows borrow: font, colour and page setup.
// Like the old one, a cancelled dialog gives back what the caller put in.
// Tests install their own so nothing blocks on a dialog.
#include <QColor>
#include <QString>

class QWidget;

namespace tv {

struct FontChoice {
    QString name;
    double size = 9;
    bool bold = false;
    bool italic = false;
};

class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    virtual FontChoice showFont(const FontChoice &initial, QWidget *parent);
    virtual QColor showColor(const QColor &initial, QWidget *parent);
    // The printer's page setup; what the user chooses stays the printer's.
    virtual void showPrinterSetup(const QString &title, QWidget *parent);
};

CommonDialogs &commonDialogs();
// nullptr returns to the real dialogs. The caller keeps ownership.
void setCommonDialogs(CommonDialogs *dialogs);

} // namespace tv
