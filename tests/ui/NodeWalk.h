#pragma once
// Walks over a node and everything below it, and finds the first node of a class there.
#include "engine/scene/Node.h"

namespace vorlan::testing {

template <class F>
void walkBelow(Node* n, const F& f) {
    if (!n) return;
    f(*n);
    for (const auto& c : n->children()) walkBelow(c.get(), f);
}

// The first node of class P at or below `root` (in drawing order, depth first), or null.
template <class P>
P* firstBelow(Node* root) {
    P* found = nullptr;
    walkBelow(root, [&](Node& n) {
        if (!found) found = dynamic_cast<P*>(&n);
    });
    return found;
}

}  // namespace vorlan::testing
