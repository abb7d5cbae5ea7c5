#pragma once
// The about box of a backup target: where it is, when it last ran and what
// it holds. It has no code of its own; its close box closes it.
#include <QDialog>

class QLabel;

namespace tv {

class Frmtitle : public QDialog {
    Q_OBJECT
public:
    explicit Frmtitle(QWidget *parent = nullptr);

    // Label1(0) to Label1(6).
    QLabel *label(int index) const;

private:
    QLabel *m_labels[7] = {};
};

} // namespace tv
