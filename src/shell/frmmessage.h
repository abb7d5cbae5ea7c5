#pragma once
// The please-wait window: a fixed frame without a title bar holding the wait
// symbol and one text. It takes no input; ShowWait fills and shows it.
#include <QFrame>

class QLabel;

namespace tv {

class frmMessage : public QFrame {
    Q_OBJECT
public:
    // Design sizes in twips.
    static constexpr int kWidthTwips = 5340;
    static constexpr int kHeightTwips = 900;

    explicit frmMessage(QWidget *parent = nullptr);

    // Sets the text: the label keeps its width and grows downward; picture
    // and label are then centred vertically in the window.
    void setMessage(const QString &text);

    QLabel *imgMsg() const { return m_img; }
    QLabel *lblMsg() const { return m_lbl; }

private:
    QLabel *m_img;
    QLabel *m_lbl;
};

} // namespace tv
