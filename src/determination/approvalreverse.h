#pragma once
// The reverse of the general approval form: a fixed blank form of three
// opinion rows, each with its vertical label and a signature and date line.
// It prints no case data.
#include <QString>

namespace tv {

class DocPrinter;

inline const QString kApprovalReverseTitle = QStringLiteral("交通事故处理审批表(反面)");

// Prints the reverse through printer (margin code s51) after a Yes to the
// printer question. True when the page was sent.
bool printApprovalReverse(DocPrinter &printer);

} // namespace tv
