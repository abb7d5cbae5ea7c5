#pragma once
// Tab 车辆 (index 3): the vehicle list, 鉴定 loading a vehicle's party into
// the boxes, the motor-vehicle save with its inspection number, the
// non-motor save with its packed findings, and the three documents. The
// receipt buttons SSCommand71(0..3) are laid out here; the receipts
// subsystem gives them their work.
#include "casefile/casetab.h"
#include "casualties/vehicledocs.h"

#include <QObject>

class QTabWidget;

namespace tv {

class Recordset;

inline const QString kVehiclesTitle = QStringLiteral("事故损坏车辆鉴定");

class VehiclesTab : public QObject, public CaseTab {
public:
    explicit VehiclesTab(Frmvxlmcl &window);

    QWidget *page() override;
    void load() override;

    void SSCommand18_Click();   // 鉴定
    void SSCommand20_Click();   // 保存, motor vehicle
    void SSCommand22_Click();   // 保存, non-motor vehicle
    void SSCommand19_Click();   // 打印鉴定书, motor vehicle
    void SSCommand21_Click();   // 打印鉴定书, non-motor vehicle
    void SSCommand57_Click();   // 照片封面

    // The number box's reference value: its text when it last took the
    // focus, or the number the motor save last allocated or accepted.
    QString numberReference() const { return m_numberReference; }
    // What the boxes hold for the documents.
    VehicleBoxes boxes() const;

    // Typing of the vehicle loaded by 鉴定 that neither save has stored.
    bool hasUnsavedEdits() const override;
    QString unsavedSubject() const override;
    void saveEdits() override;
    void discardEdits() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setInspectionEnabled(bool enabled);
    void showParty(const QVariant &accidentTime, const QVariant &place);
    // The non-motor boxes from the party's stored InspectionList jd2.
    void showNonMotorFindings(const Recordset &party);
    void reloadAfterRefusal(const QString &partyName);
    // The boxes that the motor or the non-motor save stores hold typing.
    bool motorSaveDue() const;
    bool nonMotorSaveDue() const;
    // The party 鉴定 loaded; a DbError when none is current.
    QString currentPartyName() const;
    // The vehicle chooser shows text, chosen from its list when it is there.
    void chooseEntry(const QString &text) const;

    QWidget *m_page = nullptr;
    QTabWidget *m_frames = nullptr;
    QString m_numberReference;
    // 鉴定 has loaded a party, whose boxes the saves store.
    bool m_inspecting = false;
    // The chooser's entry of the vehicle 鉴定 loaded.
    QString m_shownEntry;
    // The party's stored findings could not be split into the boxes: they
    // show whole, and a save asks before it replaces them.
    bool m_unsplitFindings = false;
};

void registerVehiclesTab();

} // namespace tv
