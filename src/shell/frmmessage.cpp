/*
 * Builds the fixed-size, frameless please-wait frame, placing the picture and a word-wrapped label
 * at design positions given in twips, and re-places both vertically in setMessage.
 */
#include "shell/frmmessage.h"

#include "platform/twips.h"

#include <QLabel>
#include <QStyle>

namespace tv {

frmMessage::frmMessage(QWidget *parent)
    : QFrame(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMessage"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));

    m_img = new QLabel(this);
    m_img->setObjectName(QStringLiteral("imgMsg"));
    const int side = twipsToPixels(480);
    m_img->setGeometry(twipsToPixels(270), twipsToPixels(210), side, side);
    m_img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(side, side));

    m_lbl = new QLabel(QStringLiteral("*"), this);
    m_lbl->setObjectName(QStringLiteral("lblMsg"));
    m_lbl->setWordWrap(true);
    m_lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lbl->setGeometry(twipsToPixels(945), twipsToPixels(360), twipsToPixels(4110),
                       twipsToPixels(180));
}

void frmMessage::setMessage(const QString &text)
{
    m_lbl->setText(text);
    // The label's height comes from the wrapped text at its fixed width, never less than one font
    // line; a text that wraps to three lines gets three lines' height.
    const int lines = qMax(m_lbl->heightForWidth(m_lbl->width()), m_lbl->fontMetrics().height());
    m_lbl->resize(m_lbl->width(), lines);
    // Centred in the fixed window; a long text may reach past its edges.
    const int client = height();
    // Each item is centred by y = (window height − item height) / 2; a 60-pixel window and a
    // 32-pixel picture put the picture at y 14.
    m_img->move(m_img->x(), (client - m_img->height()) / 2);
    m_lbl->move(m_lbl->x(), (client - m_lbl->height()) / 2);
}

} // namespace tv
