/*
 * Holds its caller in a nested event loop until finish ends both the wait and the window. Cancel
 * only sends cancelRequested, and the window stays until the work answers with finish.
 */
#include "WorkingWindow.h"
#include "BusyCursor.h"
#include "Prompt.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

WorkingWindow::WorkingWindow(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWorking"));
    setWindowTitle(productName());
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lblWorking"));
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel, &QPushButton::clicked, this, &WorkingWindow::reject);
    row->addStretch();
    row->addWidget(cancel);
    row->addStretch();
    layout->addLayout(row);
}

void WorkingWindow::waitUntilFinished()
{
    // finish may come before the wait does. The finished signal would then be gone already, and
    // the loop would have nothing to end it.
    if (finished_)
        return;
    const BusyCursor busy;
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

void WorkingWindow::finish()
{
    // Set before done, so that from here on reject asks for no cancel.
    finished_ = true;
    done(QDialog::Accepted);
}

void WorkingWindow::reject()
{
    if (!finished_)
        emit cancelRequested();
}

} // namespace tavrin
