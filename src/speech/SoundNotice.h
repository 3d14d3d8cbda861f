#pragma once
// Where the end of a play is reported: a window that implements this, or (nullptr) the
// application, whose message pump closes the device and tells the component that it ended.
#include <cstdint>

using SoundDevice = std::uint32_t;

namespace SoundNoticeCode {
constexpr int Successful = 1, Superseded = 2, Aborted = 4, Failure = 8;
}
// The device of a failure notice for a file that could not be opened.
constexpr SoundDevice kNoDevice = 0xFFFFFFFFu;

class SoundNoticeTarget {
  public:
    virtual ~SoundNoticeTarget() = default;
    virtual void SoundNotice(int code, SoundDevice device) = 0;
};
