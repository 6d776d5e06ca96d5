/*
 * Finds the handler of a message in a class's message map or those of its bases, and runs it for
 * commands. CCmdTarget's own map has no base and only the end marker, so a search that reaches it
 * ends there.
 */
#include "platform/CmdTarget.h"

namespace platform {

// The starting map comes before its bases and the first match wins, which is how a derived class
// overrides a handler. An entry with message 0 ends each table.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT code, UINT id) {
    for (; map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry && entry->message != 0; ++entry) {
            if (entry->message != message)
                continue;
            // Code and id matter for WM_COMMAND only; other messages match by number alone.
            if (message != WM_COMMAND || (entry->code == code && entry->id == id))
                return entry;
        }
    }
    return nullptr;
}

} // namespace platform

const platform::MessageMap* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const platform::MessageMap* CCmdTarget::GetThisMessageMap() {
    static const platform::MessageMapEntry entries[] = {platform::MessageMapEntry{}};
    static const platform::MessageMap map{nullptr, entries};
    return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    // Both values are cut to the 16 bits a WPARAM half holds, so a code of -1 is looked up as
    // 0xFFFF.
    const platform::MessageMapEntry* entry = platform::FindMessageEntry(
        GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode) & 0xFFFF, nID & 0xFFFF);
    if (!entry)
        return FALSE;
    entry->handler(this, MAKEWPARAM(nID, static_cast<UINT>(nCode)), 0);
    return TRUE;
}
