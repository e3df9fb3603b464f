#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace tavrin {
class Screen;
}

namespace tavrin::shell {

// The side bar: six groups (child bands of bndSlider), each a column of slider tools.
struct SliderTool {
    QString name;
    QString caption;
};
struct SliderGroup {
    QString band;
    QString caption;
    QList<SliderTool> tools;
};
const QList<SliderGroup>& sliderGroups();

// The command tool bar (bndToolBar), left to right. maskBit 0 = always shown.
struct CommandTool {
    QString name;
    QString caption;
    QString tooltip;
    long maskBit = 0;
    bool separatorBefore = false;
};
const QList<CommandTool>& commandTools();

// The ToolbarMask code set in its own order: each bit and the tools it shows.
const QList<QPair<long, QStringList>>& toolbarMaskRows();

// One row of the screen switch: slider tool, screen, what it gets before showing and what
// the command bar shows for it.
struct ScreenEntry {
    QString sliderTool;
    QString form;
    QStringList beforeShowing;                  // context display formats handed over
    bool maximized = false;
    long mask = 0;
    QList<QPair<QString, QString>> tooltips;    // tool, text, in the order set
    bool enableAdd = false;
};
const QList<ScreenEntry>& screenTable();
const ScreenEntry* screenForSliderTool(const QString& toolName);

// The heading a screen shows at its top (also the placeholder page's banner).
QString screenTitle(const QString& form);

// Command dispatch by screen: tool -> the screen's command member, and its help context.
using Command = std::function<void(Screen&)>;
struct Route {
    QHash<QString, Command> commands;
    long helpContextId = 0;   // 0 = none
};
const Route* routeFor(const QString& form);

// The tools of the home screen's print popup and of the help popup.
const QList<SliderTool>& printOverviewTools();
const QList<SliderTool>& helpTools();

// Status band labels: name, caption, tooltip.
struct StatusLabel {
    QString name;
    QString caption;
    QString tooltip;
};
const QList<StatusLabel>& statusLabels();

// The maker's web site opened by btnBressel.
QString makerWebSite();

} // namespace tavrin::shell
