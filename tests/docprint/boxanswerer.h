#pragma once
// Answers the message boxes a test brings up: while it lives, every box that
// opens is noted (text, caption, icon, buttons, default) and answered with
// the next of the given answers; the last answer serves every later box.
#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace tvtest {

struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

class BoxAnswerer {
public:
    explicit BoxAnswerer(QList<QMessageBox::StandardButton> answers) : m_answers(std::move(answers))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(5);
    }

    const QList<SeenBox> &boxes() const { return m_boxes; }
    QStringList texts() const
    {
        QStringList t;
        for (const SeenBox &b : m_boxes)
            t << b.text;
        return t;
    }

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible() || box->property("tvtestAnswered").toBool())
                continue;
            box->setProperty("tvtestAnswered", true);
            SeenBox seen;
            seen.text = box->text();
            seen.caption = box->windowTitle();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            if (QPushButton *d = box->defaultButton())
                seen.defaultButton = box->standardButton(d);
            m_boxes << seen;
            const QMessageBox::StandardButton answer =
                m_answers.isEmpty() ? QMessageBox::Ok
                                    : (m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.first());
            QAbstractButton *button = box->button(answer);
            if (!button)
                button = box->defaultButton();
            if (button)
                button->click();
        }
    }

    QList<QMessageBox::StandardButton> m_answers;
    QList<SeenBox> m_boxes;
    QTimer m_timer;
};

} // namespace tvtest
