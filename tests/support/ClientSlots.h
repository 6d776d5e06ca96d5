// The X server's client slots taken by connections of the test's own, as a
// server whose -maxclients is nearly reached: what opens a display next is
// refused. Given back when the object goes.
//
//   testsupport::ClientSlots full;
//   full.Leave(1); // the toolkit's connection is taken, SDL's refused
#pragma once

#include <vector>

struct _XDisplay;

namespace testsupport {

class ClientSlots {
  public:
    // Takes every slot the server has left.
    ClientSlots();
    ClientSlots(const ClientSlots&) = delete;
    ClientSlots& operator=(const ClientSlots&) = delete;
    ~ClientSlots();

    // How many slots were taken; none means the server took no connection.
    int Taken() const { return static_cast<int>(connections_.size()); }
    // Gives `count` slots back, for the next clients to take.
    void Leave(int count);
    // Gives all of them back.
    void Release();

  private:
    std::vector<_XDisplay*> connections_;
};

} // namespace testsupport
