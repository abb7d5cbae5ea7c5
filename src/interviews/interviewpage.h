#pragma once
// The page of tab 谈话: frame SSFrame19 with the interviewee's boxes, the
// interview text, the question-and-answer composer, the history chooser,
// the template number and the command buttons, every control named as the
// case window names it.
#include <array>
#include <cstddef>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tv {

class MultiLineBox;

struct InterviewControls {
    QWidget *page = nullptr;
    std::array<QLineEdit *, 11> person{};    // Text52(14) to Text52(24)
    MultiLineBox *text = nullptr;            // Text53
    QComboBox *interviewer = nullptr;        // Combo1(209)
    QComboBox *recorder = nullptr;           // Combo1(210)
    QComboBox *question = nullptr;           // Combo1(301)
    QLineEdit *answer = nullptr;             // Text51
    QLineEdit *templateNumber = nullptr;     // Text45
    QComboBox *history = nullptr;            // Combo12
    QDateTimeEdit *date = nullptr;           // DTPicker13(0)
    QDateTimeEdit *start = nullptr;          // DTPicker13(2)
    QDateTimeEdit *end = nullptr;            // DTPicker13(3)
    QPushButton *confirm = nullptr;          // SSCommand17 问答确认
    QPushButton *recall = nullptr;           // SSCommand64 调用/恢复/删除
    QPushButton *printInterrogation = nullptr; // SSCommand66
    QPushButton *printInquiry = nullptr;     // SSCommand67
    QPushButton *saveTemplate = nullptr;     // SSCommand68
    QPushButton *save = nullptr;             // SSCommand69
    QPushButton *loadTemplate = nullptr;     // SSCommand70

    QLineEdit *personBox(int index) const { return person[std::size_t(index - 14)]; }
    // The seven buttons that the mode enables and disables together.
    std::array<QPushButton *, 7> commands() const
    {
        return {confirm, recall, printInterrogation, printInquiry, saveTemplate, save, loadTemplate};
    }
};

InterviewControls buildInterviewPage(QWidget *parent);

} // namespace tv
