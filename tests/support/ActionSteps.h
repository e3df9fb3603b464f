#pragma once
#include "TableRows.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tavrin {
class CDBConnection;
}

namespace tavrin::test {

class ScriptedPrompt;

// What a user's flow of actions leaves, step by step, as an output of the reference run's
// "actions" kind (tests/reference/ActionsReference.cpp). Each step writes:
//   == <stage>                 the step's name, so a difference names the stage it is in
//   rows <table> (<columns>)   the rows the step changed in the watched tables: - gone, + come
//   box <kind> "<title>": ...  the words of each box the step showed, as the scripted prompt
//                              recorded them, and how the test answered a question
//   paints                     the texts the screen then paints, widget by widget as they are
//                              painted ("paints as before" when the step changed none of them)
// and whatever the step notes itself (a printed page's words, a preview's texts).
//
// To add flows: a test of the reference run makes one ActionSteps per flow over the database
// it generated, watches the tables its actions touch, names the widget to read the paints of,
// runs each action through the real widgets inside step(), and hands lines() to
// ReferenceKind::check under the flow's case name (the desktop's locale in it when the flow
// runs under several). The flow's own helpers (printing through the queue, a box's answer)
// stay in its own file.
class ActionSteps {
public:
    ActionSteps(CDBConnection& db, ScriptedPrompt& prompt);

    // The rows held by the steps: see TableRows::watch. The first step writes the rows the
    // scope held before it under "== start".
    void watch(const QString& table, const QString& where = {}, const QVariantList& values = {}, const QStringList& columns = {});
    // The widget whose paints each step writes, asked after each step: a screen may be
    // replaced by the main window's switch. None: no paints are written.
    void paintsOf(std::function<QWidget*()> widget) { paintsOf_ = std::move(widget); }
    // A text that changes from run to run (a temporary folder) written as `as`.
    void replace(const QString& text, const QString& as) { replacements_.append({text, as}); }

    // Runs `action` as the step named `stage` and writes what it left.
    void step(const QString& stage, const std::function<void()>& action);
    // A line of the step under way, indented under it.
    void note(const QString& line);
    void note(const QString& heading, const QStringList& lines);

    QStringList lines() const;

    // The texts `widget` and its children paint, in the order painted, blank ones left out.
    static QStringList paintedLines(QWidget* widget);
    // Each page of a PDF as its text layer reads: "page N of M", then its lines, each the words
    // sharing a baseline, left to right.
    static QStringList pdfLines(const QString& pdf);

private:
    TableRows rows_;
    ScriptedPrompt& prompt_;
    std::function<QWidget*()> paintsOf_;
    QList<QPair<QString, QString>> replacements_;
    QStringList lines_;
    QStringList lastPaints_;
    bool started_ = false;
};

} // namespace tavrin::test
