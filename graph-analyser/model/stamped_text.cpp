#include "model/stamped_text.h"

namespace tavmap {

namespace {
// One user-interface thread: a plain counter is enough.
std::uint64_t nextStamp = 0;
} // namespace

void StampedText::set(QString text)
{
    text_ = std::move(text);
    stamp_ = ++nextStamp;
}

} // namespace tavmap
