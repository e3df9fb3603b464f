// The reports screen's household-name buttons: "Name && Address" and "Casual Name(s)".
#include "AppContext.h"
#include "CSNFunctions.h"
#include "DbError.h"
#include "Prompt.h"
#include "ReportCatalogueView.h"
#include "frmConfigureNames2.h"
#include "frmReports.h"

#include <QComboBox>

namespace tavrin {

// Index 0 sets up names and addresses, any other index casual names. The family report works on
// all groups at once, other reports on the party chosen in the first list, and nothing is rebuilt
// when the dialog's Edit answers false.
void frmReports::cmdConfig_Click(int index)
{
    // Tested ahead of the report name, so the family report too needs an entry in the first list.
    if (cboParam[0]->count() == 0) {
        prompt().message(QStringLiteral("You must have added a party in order to be able to configure the names and "
                                        "addresses or the casual names for the report."),
                         MsgIcon::Information);
        return;
    }
    const long partyId = long(cboParam[0]->currentData().toLongLong());
    const QString reportName = vsfReports->item(vsfReports->currentRow(), 0)->text();
    try {
        CSNFunctions names;
        if (index == 0 && reportName == QLatin1String("Family And Friends")) {
            QString description = QStringLiteral("Family and Friends Report");
            if (!frmConfigureNames2::Edit(0, description, 32, 1, this)) return;
            AppContext& context = AppContext::current();
            // These three settings are read only after Edit has answered true, so the labels are
            // built from the values in force once the dialog is done.
            const long flags = context.GroupLabelConfig();
            const QString separator = context.GroupSeparator();
            const QString children = context.GroupShowChildNameAs();
            QList<long> households;
            for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT GroupID FROM GroupIDs")))
                households.append(long(r.value(0).toLongLong()));
            names.CreateLabelsForGroups(households, flags, separator, children, cnn_);
            return;
        }
        // The same value goes to the dialog and to GetMergeNames, so the names regenerated are of
        // the kind just edited.
        const long formalOrCasual = index == 0 ? 1 : 2;
        QString description = QStringLiteral("Guest Reports");
        if (!frmConfigureNames2::Edit(partyId, description, 16, formalOrCasual, this)) return;
        names.GetMergeNames(partyId, formalOrCasual, 16, CSNFunctions::emParties);
    } catch (const std::exception& e) {
        // What the dialog saved stays saved.
        prompt().message(QStringLiteral("An unexpected error has occurred: ") + QString::fromUtf8(e.what()),
                         MsgIcon::Critical);
    }
}

} // namespace tavrin
