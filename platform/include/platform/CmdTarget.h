// CCmdTarget: an object with a message map. Commands sent to it are looked
// up in its map chain.
#pragma once

#include "platform/MessageMap.h"
#include "platform/Object.h"

class CCmdTarget : public CObject {
  public:
    // Runs the handler of command `nID` with notification `nCode` from the
    // map chain; false when no entry matches.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

    virtual const ::platform::MessageMap* GetMessageMap() const;

  protected:
    static const ::platform::MessageMap* GetThisMessageMap();
};
