#include "TraceCompose.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace trace {
namespace {

// Tracks the fill position of one line; once a part has been cut, nothing
// more is appended.
template <typename Char> class LineWriter {
  public:
    explicit LineWriter(Char (&line)[kLineBufferSize]) : line_(line) {}

    bool open() const { return !cut_; }
    Char* tail() { return line_ + fill_; }
    std::size_t space() const { return kLineBufferSize - fill_; }
    std::size_t room() const { return kLineBufferSize - 1 - fill_; }
    std::size_t fill() const { return fill_; }

    // `result` is what the printf-family call returned for the part just
    // written at tail().
    void advance(int result) {
        if (result >= 0 && static_cast<std::size_t>(result) <= room()) {
            fill_ += static_cast<std::size_t>(result);
            return;
        }
        if (result >= 0) { // snprintf: too long, cut after what fits
            fill_ = kLineBufferSize - 1;
            cut_ = true;
            return;
        }
        // A negative result is either a cut (wide forms report overflow that
        // way) or a malformed format; a cut part fills all the room it had.
        std::size_t written = 0;
        while (written < room() && tail()[written] != 0)
            ++written;
        if (written == room()) {
            fill_ = kLineBufferSize - 1;
        } else {
            std::memset(tail(), 0, space() * sizeof(Char)); // malformed part: dropped
        }
        cut_ = true;
    }

  private:
    Char* line_;
    std::size_t fill_ = 0;
    bool cut_ = false;
};

} // namespace

std::size_t ComposeLine(char (&line)[kLineBufferSize], Switches switches, const char* sourceFile,
                        int sourceLine, const char* format, std::va_list args) noexcept {
    std::memset(line, 0, sizeof line);
    LineWriter<char> out(line);
    if (switches.fileAndLine)
        out.advance(std::snprintf(out.tail(), out.space(), "%s(%d) : ", sourceFile, sourceLine));
    if (switches.categoryNames && out.open())
        out.advance(std::snprintf(out.tail(), out.space(), "%ls: ", kGeneralCategory));
    if (out.open())
        out.advance(std::vsnprintf(out.tail(), out.space(), format, args));
    line[out.fill()] = 0;
    return out.fill();
}

std::size_t ComposeLine(wchar_t (&line)[kLineBufferSize], Switches switches, const char* sourceFile,
                        int sourceLine, const wchar_t* format, std::va_list args) noexcept {
    std::wmemset(line, 0, kLineBufferSize);
    LineWriter<wchar_t> out(line);
    if (switches.fileAndLine)
        out.advance(std::swprintf(out.tail(), out.space(), L"%s(%d) : ", sourceFile, sourceLine));
    if (switches.categoryNames && out.open())
        out.advance(std::swprintf(out.tail(), out.space(), L"%ls: ", kGeneralCategory));
    if (out.open())
        out.advance(std::vswprintf(out.tail(), out.space(), format, args));
    line[out.fill()] = 0;
    return out.fill();
}

} // namespace trace
