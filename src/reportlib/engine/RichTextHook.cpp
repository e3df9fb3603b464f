/*
 * Holds the one program-wide hook, null until set and never deleted here.
 */
#include "RichTextHook.h"

namespace tavrin::reports {

namespace {
RichTextHook* g_hook = nullptr;
}

RichTextHook* richTextHook() { return g_hook; }
void setRichTextHook(RichTextHook* hook) { g_hook = hook; }

} // namespace tavrin::reports
