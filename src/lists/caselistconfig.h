#pragma once
// The three case lists are one window in three configurations: the accident
// list Frmvxlmcx, the party list Frmvxlmcx1 and the other-casualty list
// Frmvxlmcx2. Everything that differs between them is here, free of widgets.
#include "platform/datagrid.h"

#include <QHash>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tv {

enum class CaseListKind { Accidents, Parties, Casualties };

// A button of the bottom panel: its position and width in twips.
struct CaseListButton {
    QString objectName;
    QString caption;
    double left = 0;
    double width = 855;
};

struct CaseListConfig {
    CaseListKind kind = CaseListKind::Accidents;
    QString formName;        // grid-layout section and report section
    QString windowCaption;
    QString titleCaption;    // SSPanel1: list title, report title
    QString view;
    QString waitText;        // empty: no please-wait window
    bool filterable = false; // may be opened for one accident
    bool keyPreview = false; // Esc and F11 act wherever the focus is
    bool statusOnActivate = false;
    QList<DataGridColumn> columns;
    // The longest value a column typically shows, by data field: the
    // column's default width is made to show it whole at the grid's font.
    QHash<QString, QString> typicalValues;
    // Of those, the fields that name a case or a person (case number, names,
    // identity number): shown whole whatever the paper of the report; the
    // others (times, plates) widen only as far as the wide paper allows.
    QStringList wholeFields;
    QList<CaseListButton> buttons;
};

const CaseListConfig &caseListConfig(CaseListKind kind);

// The query a list opens with the handed-over case number: the one accident
// when the list may be filtered and the number has at least 2 characters,
// else every row. The number is bound, never pasted into the text.
struct CaseListQuery {
    QString sql;
    QVariantList values;
};
CaseListQuery caseListQuery(CaseListKind kind, const QString &selectedCaseNumber);

// The button object names (SSCommand1 ...).
inline const QString kCloseButton = QStringLiteral("SSCommand1");      // 关闭
inline const QString kPrintButton = QStringLiteral("SSCommand2");      // 打印
inline const QString kRefreshButton = QStringLiteral("SSCommand3");    // 刷新
inline const QString kCaseButton = QStringLiteral("SSCommand4");       // 事故详细信息
inline const QString kPartiesButton = QStringLiteral("SSCommand5");    // 当事人信息
inline const QString kCasualtiesButton = QStringLiteral("SSCommand6"); // 其他人员信息

inline constexpr double kButtonPanelTwips = 615;
inline constexpr double kButtonTopTwips = 120;
inline constexpr double kButtonHeightTwips = 375;

} // namespace tv
