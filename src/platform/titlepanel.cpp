/*
 * Reads the shared title look from the per-user store, applies it to a panel, and builds the
 * raised, centred QLabel panels it is applied to. A colour is stored as one number, red + 256 ×
 * green + 65536 × blue, and is converted both ways here. The text colour is set on every palette
 * role that a label or button draws text in.
 */
#include "platform/titlepanel.h"

#include "platform/userstore.h"

#include <QLabel>

namespace tv {

namespace {

QString stored(const QString &key) { return getSetting(kTitleLookSection, key); }

bool isNumberText(const QString &text)
{
    bool ok = false;
    // ok only when the whole trimmed text parses as a number, so "12pt" is refused.
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

qint64 colorToRgbValue(const QColor &c)
{
    // For example, (255, 128, 0) gives 255 + 32768 = 33023.
    return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
}

QColor rgbValueToColor(qint64 v)
{
    // 33023 gives red 255, green 128, blue 0; bits above the lowest 24 are ignored.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor titleColor(const QWidget *panel) { return panel->palette().color(QPalette::WindowText); }

void setTitleColor(QWidget *panel, const QColor &color)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    panel->setPalette(p);
}

void ApplyTitleFont(QWidget *panel)
{
    if (!panel)
        return;
    QFont f = panel->font();
    const QString name = stored(QStringLiteral("FontName"));
    if (!name.isEmpty())
        f.setFamily(name);
    const QString bold = stored(QStringLiteral("FontBold"));
    if (!bold.isEmpty())
        f.setBold(bold.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
    const QString italic = stored(QStringLiteral("FontItalic"));
    if (!italic.isEmpty())
        f.setItalic(italic.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
    const QString size = stored(QStringLiteral("FontSize"));
    if (!size.isEmpty() && isNumberText(size)) {
        const double points = size.trimmed().toDouble();
        if (points > 0)
            f.setPointSizeF(points > 21 ? 21 : points);
    }
    panel->setFont(f);
    const QString color = stored(QStringLiteral("ForeColor"));
    if (!color.isEmpty() && isNumberText(color))
        setTitleColor(panel, rgbValueToColor(qint64(color.trimmed().toDouble())));
}

QLabel *makeTitlePanel(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *panel = new QLabel(caption, parent);
    panel->setObjectName(objectName);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

QLabel *makeBannerPanel(QWidget *parent, const QString &objectName, const QString &caption)
{
    QLabel *panel = makeTitlePanel(parent, objectName, caption);
    QFont big = panel->font();
    // A 9-point window font gives a 13.5-point banner.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    panel->setFont(big);
    return panel;
}

} // namespace tv
