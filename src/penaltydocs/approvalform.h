#pragma once
// The penalty approval form "公安行政处罚审批表": its front side (margin
// code c71) with the case, the party's stored identity data, the facts and
// the evidence, and its back side (c81) with the four opinion boxes, the
// first filled with the handling officer's opinion. One side per job.
#include "penaltydocs/penaltyboxes.h"

#include <QString>
#include <QVariant>

namespace tv {

class DocPrinter;
class Recordset;

inline const QString kApprovalTitle = QStringLiteral("公安行政处罚审批表");
inline const QString kApprovalFrontQuestion = QStringLiteral("请放入审批表（正面）,开始打印吗？");
inline const QString kApprovalBackQuestion = QStringLiteral("请放入审批表（反面）,开始打印吗？");

struct ApprovalTexts {
    QString officerOpinion; // empty without a penalty
    QString unitOpinion;    // always handed over empty
    QString cause;
};
ApprovalTexts composeApproval(const PenaltyBoxes &boxes);

// The evidence sentence of the front side; empty without evidence.
QString approvalEvidence(const QVariant &gg);

// Draw each side as a job of its own at the origin of the offsets in
// force; the front prints the stored columns of party's current row.
void drawApprovalFront(DocPrinter &printer, const ApprovalTexts &texts, const PenaltyBoxes &boxes,
                       const Recordset &party);
void drawApprovalBack(DocPrinter &printer, const ApprovalTexts &texts, const PenaltyBoxes &boxes);

// Front and back, each after its own question and while parties has a
// current row (whose stored columns the front prints). True when sent.
bool Setpspb1(DocPrinter &printer, const ApprovalTexts &texts, const PenaltyBoxes &boxes,
              const Recordset &parties);
bool Setpspb2(DocPrinter &printer, const ApprovalTexts &texts, const PenaltyBoxes &boxes,
              const Recordset &parties);

} // namespace tv
