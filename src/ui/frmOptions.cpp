/*
 * Lays out two check boxes, the database path and a Browse button in one column, and fills them
 * from Settings and AppContext as the last step of construction. From then on each click on a box
 * goes straight to Settings, and a file found through Browse goes to AppContext and the path
 * field, so no step waits for an OK. Browse keeps asking until the user picks an existing file,
 * cancels, or declines another try, which ends the program.
 */
#include "frmOptions.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "Prompt.h"
#include "Settings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {
const QString kOptions = QStringLiteral("Options");
// The position is the link: entry i belongs to chkOptions[i], for loading as well as for storing,
// so keys and boxes must keep the same order.
const QString kSettingKeys[2] = {QStringLiteral("Show Tips at Startup"), QStringLiteral("Prompt for Backup")};

// The folder of a chosen file: the path less the file name and the separator before it.
QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QString();
    // "/data/x.db" gives "/data". For "/x.db" the slash is at 0 and left(0) would be empty, so the
    // root is returned by hand; a bare "x.db" has no folder and gives an empty string.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}
} // namespace

frmOptions::frmOptions(QWidget* parent)
    : Screen(QStringLiteral("frmOptions"), parent), lblHeader(new QLabel(QStringLiteral(" Options"), this)),
      chkOptions{new QCheckBox(QStringLiteral("Show tips at startup"), this), new QCheckBox(this)},
      lblFile(new QLabel(QStringLiteral("Tavrin Database location:"), this)), txtPath(new QLineEdit(this)),
      cmdBrowse(new QPushButton(QStringLiteral("&Browse..."), this))
{
    QFont bold = lblHeader->font();
    bold.setBold(true);
    lblHeader->setFont(bold);
    lblHeader->setAutoFillBackground(true);
    lblHeader->setBackgroundRole(QPalette::Dark);
    lblHeader->setForegroundRole(QPalette::BrightText);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    for (int i = 0; i < 2; ++i) {
        chkOptions[i]->setObjectName(QStringLiteral("chkOptions%1").arg(i));
        // clicked is not emitted by setChecked, so load() can set a box without storing anything
        // by accident; where it wants the value stored, it calls chkOptions_Click itself.
        connect(chkOptions[i], &QCheckBox::clicked, this, [this, i] { chkOptions_Click(i); });
    }
    txtPath->setObjectName(QStringLiteral("txtPath"));
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    connect(cmdBrowse, &QPushButton::clicked, this, &frmOptions::cmdBrowse_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addWidget(chkOptions[0]);
    layout->addWidget(chkOptions[1]);
    layout->addSpacing(12);
    layout->addWidget(lblFile);
    layout->addWidget(txtPath);
    layout->addWidget(cmdBrowse, 0, Qt::AlignLeft);
    layout->addStretch();

    // Needs all the widgets above; it also gives the second box its caption, which was left empty
    // when the box was made.
    load();
}

void frmOptions::load()
{
    chkOptions[1]->setText(QStringLiteral("Prompt to backup data when exiting ") + productName());
    for (int i = 0; i < 2; ++i) {
        // Any whole number but 0 ticks the box, so "-1" ticks it and is then stored as "1". Text
        // that is no number reads as 0 and leaves the box clear, with the stored text untouched.
        const bool ticked = Settings::value(kOptions, kSettingKeys[i], QStringLiteral("1")).trimmed().toInt() != 0;
        chkOptions[i]->setChecked(ticked);
        // A box ticked here stores its value again, so a missing setting is then written as "1".
        if (ticked) chkOptions_Click(i);
    }
    txtPath->setText(AppContext::current().AppDataPath());
}

void frmOptions::chkOptions_Click(int index)
{
    Settings::setValue(kOptions, kSettingKeys[index], chkOptions[index]->isChecked() ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"));
}

void frmOptions::cmdBrowse_Click()
{
    FileDialogSpec spec;
    spec.title = productName() + QStringLiteral(" Database location");
    spec.defaultSuffix = QStringLiteral("db");
    spec.directory = txtPath->text();
    const QString databaseName = QString::fromLatin1(CDBConnection::kDatabaseFileName);
    for (;;) {
        spec.fileName = databaseName;
        spec.filter = QStringLiteral("Tavrin Database (%1);;All Files (*)").arg(databaseName);
        const std::optional<QString> chosen = prompt().openFile(spec);
        if (!chosen) return;   // cancelled: the data folder stays as it was
        const QString folder = folderOf(*chosen);
        // False for a folder as well as for a path that does not exist; both lead to the question
        // below, and neither the data path nor the field has changed by then.
        if (QFileInfo(*chosen).isFile()) {
            AppContext::current().setAppDataPath(folder);
            txtPath->setText(folder);
            return;
        }
        const MsgButton again = prompt().question(
            QStringLiteral(" The Tavrin database was not found at the following location: \r\n\r\n") + folder +
                QStringLiteral("\r\n\r\nWould you like to try to locate the Tavrin database again?  If you select no, "
                               "the application will exit."),
            YesNo, Yes, MsgIcon::Critical);
        if (again != Yes) {
            // With a listener connected, ending the program is left to it. Without one, exit(0)
            // tells the event loop to stop; it returns here, so the return below is still needed
            // to leave the loop.
            if (isSignalConnected(QMetaMethod::fromSignal(&frmOptions::endProgramRequested)))
                emit endProgramRequested();
            else
                QCoreApplication::exit(0);
            return;
        }
    }
}

} // namespace tavrin
