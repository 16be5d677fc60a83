#pragma once
#include "Models/PersistantData/SaveRecord.hpp"

namespace Brimhold {

// Whether the first-start tutorial has begun; it is set before the first step shows, so the
// tutorial runs once whatever happens to it.
class TutorialDTO : public SaveRecord<TutorialDTO> {
public:
    bool Completed = false;

    template <class V>
    void Visit(V& v) {
        v("Completed", Completed);
    }
};

} // namespace Brimhold
