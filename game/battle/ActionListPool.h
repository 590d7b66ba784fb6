#pragma once
// Buffers for action lists. A list is built for every card row, every power firing and every
// enemy intent, and runs for a few frames; its buffer then comes back here for the next list, so
// that building and running lists allocates nothing once a battle has warmed up.
#include <vector>

#include "game/battle/Action.h"

class ActionListPool {
public:
    // An empty list, on a buffer that an earlier list gave back when there is one.
    static std::vector<Action> Take();
    // Empties the list and keeps its buffer for a later Take.
    static void Give(std::vector<Action>&& list);

    // Gives the list back when it goes out of scope, however the scope is left (a routine stopped
    // at a wait too).
    class Lease {
    public:
        explicit Lease(std::vector<Action>& list) : list_(list) {}
        ~Lease() { Give(std::move(list_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        std::vector<Action>& list_;
    };
};
