/*
 * Creates the widgets of the reports screen and stores those that its other code fills and reads
 * in the class members. The catalogue stands on the left; criteria, configuration, sorting and
 * description are stacked on the right. It is called once, by the constructor, before signals are
 * connected to these widgets.
 */
#include "DateField.h"
#include "NameViews.h"
#include "ReportCatalogueView.h"
#include "TitleBand.h"
#include "frmReports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

void frmReports::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* header = new TitleBand(QStringLiteral("Reports"), nullptr, this, TitleBand::Caption::Plain);
    connect(header, &TitleBand::optionsClicked, this, &frmReports::lblViewOptions_Click);
    outer->addWidget(header);

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    vsfReports = new ReportCatalogueView(this);
    vsfReports->setObjectName(QStringLiteral("vsfReports"));
    // Stretch 2 here against 3 for the right column shares the width two fifths to three fifths,
    // as far as minimum sizes allow.
    body->addWidget(vsfReports, 2);
    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);

    auto* criteria = new QGroupBox(QStringLiteral("Report Criteria"), this);
    auto* criteriaGrid = new QGridLayout(criteria);
    for (int n = 0; n < kPrompts; ++n) {
        lblReport[n] = new QLabel(criteria);
        cboParam[n] = new NameCombo(criteria);   // parties and categories, named at any length
        dtmParam[n] = new DateField(criteria);
        // List and date field share one grid cell and both start hidden; buildPrompt shows the one
        // its prompt needs, and the hidden one takes no space.
        cboParam[n]->hide();
        dtmParam[n]->hide();
        auto* field = new QHBoxLayout;
        field->addWidget(cboParam[n], 1);
        field->addWidget(dtmParam[n], 1);
        criteriaGrid->addWidget(lblReport[n], n, 0);
        criteriaGrid->addLayout(field, n, 1);
    }
    criteriaGrid->setColumnStretch(1, 1);
    right->addWidget(criteria);

    auto* configuration = new QGroupBox(QStringLiteral("Report Configuration"), this);
    auto* configRow = new QHBoxLayout(configuration);
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    cmdConfig[0] = new QPushButton(QStringLiteral("Name && Address"), configuration);
    cmdConfig[1] = new QPushButton(QStringLiteral("Casual Name(s)"), configuration);
    configRow->addWidget(cmdConfig[0]);
    configRow->addWidget(cmdConfig[1]);
    right->addWidget(configuration);

    auto* sorting = new QGroupBox(QStringLiteral("Report Sorting"), this);
    auto* sortRow = new QHBoxLayout(sorting);
    for (int k = 0; k < int(cboSort.size()); ++k) {
        cboSort[k] = new QComboBox(sorting);
        // Stays disabled until fillSortBoxes finds sort rows for the selected report.
        cboSort[k]->setEnabled(false);
        sortRow->addWidget(new QLabel(QStringLiteral("Sort %1:").arg(k + 1), sorting));
        sortRow->addWidget(cboSort[k], 1);
    }
    right->addWidget(sorting);

    auto* description = new QGroupBox(QStringLiteral("Report Description"), this);
    auto* descriptionBox = new QVBoxLayout(description);
    lblReportDescription = new QLabel(description);
    lblReportDescription->setWordWrap(true);
    lblReportDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descriptionBox->addWidget(lblReportDescription, 1);
    // The only group with a stretch factor, so spare height goes to the description.
    right->addWidget(description, 1);
}

} // namespace tavrin
