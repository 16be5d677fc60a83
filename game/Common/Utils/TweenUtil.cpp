/*
 * Replaces a held animation sequence, stopping the old one first; the caller's pointer and the
 * returned one share the new sequence.
 */
#include "Common/Utils/TweenUtil.hpp"

namespace Brimhold {

std::shared_ptr<Engine::Sequence> TweenUtil::Restart(std::shared_ptr<Engine::Sequence>& sequence,
                                                     const Engine::Object& owner) {
    if (sequence) sequence->Kill(false);
    sequence = Engine::Sequence::Create();
    sequence->SetLink(owner);
    return sequence;
}

} // namespace Brimhold
