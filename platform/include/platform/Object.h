// CObject: the root of the class chain. It only gives every object of the
// layer a virtual destructor.
#pragma once

class CObject {
  public:
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

  protected:
    CObject() = default;
};
