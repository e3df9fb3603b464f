#pragma once
#include <QList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace tavrin::test {

// The pictures placed in frames of their own, above their text or beside it.
inline QList<QTextFrame*> placedFrames(const QTextDocument& doc)
{
    QList<QTextFrame*> frames;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (!qobject_cast<QTextTable*>(frame))
            frames.append(frame);
    return frames;
}

} // namespace tavrin::test
