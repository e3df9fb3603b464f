#pragma once
#include "CDBConnection.h"
#include "ReportPrompts.h"
#include "ReportRequest.h"
#include "Screen.h"

#include <QSqlRecord>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace tavrin {

class DateField;
class ReportCatalogueView;

// "Reports": the report catalogue by category, the chosen report's description, up to five
// criteria prompts (lists, some filtered by the prompts above them, or dates), three sort
// choices and the household-name buttons of the guest reports. The print tool previews it.
class frmReports : public Screen {
    Q_OBJECT
public:
    static constexpr int kPrompts = 5;

    explicit frmReports(QWidget* parent = nullptr);
    ~frmReports() override;

    void PreviewReport() override;

    // What the print command reads: the current report with its prompts and sort choices.
    ReportChoice currentChoice() const;
    // Tests put a recorder here; by default each document opens in a modal preview window.
    void setPreview(ReportRequest::Preview preview) { preview_ = std::move(preview); }

    void lblViewOptions_Click();
    void cmdConfig_Click(int index);

    ReportCatalogueView* vsfReports;
    std::array<QLabel*, kPrompts> lblReport{};
    std::array<QComboBox*, kPrompts> cboParam{};
    std::array<DateField*, kPrompts> dtmParam{};
    std::array<QPushButton*, 2> cmdConfig{};
    std::array<QComboBox*, 3> cboSort{};
    QLabel* lblReportDescription;

protected:
    void firstShown() override;

private:
    void buildLayout();
    void loadCatalogue();
    void buildPrompts(int row);
    void resetPrompts();
    void buildPrompt(int n, const QSqlRecord& param);
    void fillSortBoxes(long formId);
    void cboParam_Click(int index);
    void fillList(int n, const QList<PromptEntry>& entries, bool wildCard);
    QList<EarlierPrompt> earlierPrompts(int n, int count) const;
    QList<QSqlRecord> promptRows(long formId);

    CDBConnection cnn_;
    std::array<QString, kPrompts> fieldExpression_;   // each prompt's field with its operator
    ReportRequest::Preview preview_;
};

} // namespace tavrin
