// Small raw CIF sequences with deterministic bytes, written to a scratch
// directory of the test's own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace videotest {

using Bytes = std::vector<unsigned char>;

// Frame n of the test sequence: every byte differs from frame n-1's.
Bytes PatternFrame(int index);
// One frame with the given constant planes.
Bytes FlatFrame(unsigned char y, unsigned char u, unsigned char v);
// N whole pattern frames followed by the first `extra` bytes of frame N.
Bytes PatternSequence(int frames, std::size_t extra);

// Byte-for-byte comparison that names the first differing byte and its plane.
bool SameFrame(const Bytes& shown, const Bytes& expected, std::string& difference);

class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string Path(const std::string& name) const { return path + "/" + name; }
    std::string Write(const std::string& name, const Bytes& bytes) const;

  private:
    std::string path;
};

} // namespace videotest
