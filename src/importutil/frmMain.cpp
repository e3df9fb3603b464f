/*
 * Runs the import window: a radio button picks the older product, chooseOption loads that
 * product's defaults, browse can replace the path, and import hands the path and record layout to
 * the ImportRun. The chosen option supplies the layout and the path field supplies the file, so a
 * path typed by hand is used as it stands. The dialog's start folder and file name are kept apart
 * from the path field and follow the last option or browsed file.
 */
#include "frmMain.h"

#include "Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// "*.mdb" in every mix of letter case: file dialogs match names case-sensitively here.
QString mdbFilter()
{
    QStringList patterns;
    // Each bit of mask raises one letter: mask 0 gives "*.mdb", mask 5 (bits 0 and 2) gives
    // "*.MdB", and mask 7 gives "*.MDB".
    for (int mask = 0; mask < 8; ++mask) {
        QString name = QStringLiteral("mdb");
        for (int i = 0; i < 3; ++i)
            if (mask & (1 << i)) name[i] = name[i].toUpper();
        patterns << QStringLiteral("*.") + name;
    }
    return QStringLiteral("Databases (%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

frmMain::frmMain(ImportRun::SourceOpener opener, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      locationLabel_(new QLabel(this)), pathEdit_(new QLineEdit(this)),
      browseButton_(new QPushButton(QStringLiteral("Browse..."), this)),
      importButton_(new QPushButton(QStringLiteral("Import"), this)),
      exitButton_(new QPushButton(QStringLiteral("Exit"), this)), run_(std::move(opener))
{
    setWindowTitle(kImportUtilProduct);
    setObjectName(QStringLiteral("frmMain"));
    auto* programs = new QGroupBox(QStringLiteral("Program to import from"), this);
    auto* programLayout = new QVBoxLayout(programs);
    for (int i = 0; i < kSourceOptionCount; ++i) {
        auto* button = new QRadioButton(sourceOption(i).caption, programs);
        button->setObjectName(QStringLiteral("sourceOption%1").arg(i));
        // Connected to clicked, not toggled: setChecked in chooseOption does not emit clicked, so
        // the call does not come back here. Clicking the button that is already chosen still loads
        // the defaults again.
        connect(button, &QRadioButton::clicked, this, [this, i] { chooseOption(i); });
        programLayout->addWidget(button);
        optionButtons_[size_t(i)] = button;
    }
    pathEdit_->setObjectName(QStringLiteral("pathEdit"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(programs, 0, 0, 1, 3);
    grid->addWidget(locationLabel_, 1, 0, 1, 3);
    grid->addWidget(pathEdit_, 2, 0, 1, 2);
    grid->addWidget(browseButton_, 2, 2);
    grid->addWidget(importButton_, 3, 1);
    grid->addWidget(exitButton_, 3, 2);
    grid->setColumnStretch(0, 1);

    connect(browseButton_, &QPushButton::clicked, this, &frmMain::browse);
    connect(importButton_, &QPushButton::clicked, this, &frmMain::import);
    connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
    resize(525, 286);
    // Must stay last, as it uses the filled button array, the label and the path field.
    chooseOption(0);
}

void frmMain::chooseOption(int index)
{
    selected_ = index;
    option_ = sourceOption(index);
    // Keeps the button in step when the option is chosen from code and not by a click.
    optionButtons_[size_t(index)]->setChecked(true);
    pathEdit_->setText(option_.path);
    browseFolder_ = option_.folder;
    browseFile_ = option_.fileName;
    locationLabel_->setText(option_.tag + QStringLiteral(" Database location:"));
}

void frmMain::browse()
{
    FileDialogSpec spec;
    spec.title = QStringLiteral("Select File to Import");
    spec.filter = mdbFilter();
    spec.defaultSuffix = QStringLiteral("mdb");
    spec.directory = browseFolder_;
    spec.fileName = browseFile_;
    const std::optional<QString> chosen = prompt().openFile(spec);
    // A cancelled dialog leaves the path and the dialog's start values as they were.
    if (!chosen) return;
    pathEdit_->setText(*chosen);
    // The next dialog opens at the file just picked, until another option is chosen.
    browseFolder_ = QFileInfo(*chosen).path();
    browseFile_ = QFileInfo(*chosen).fileName();
}

bool frmMain::import()
{
    // Paints at once, before run takes over the window's thread; a queued update would wait until
    // it returned.
    repaint();
    return run_.run(pathEdit_->text(), option_.layout());
}

} // namespace tavrin
